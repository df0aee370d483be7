#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace proletnik {

// A named shared value: absent (never written, or cleared), a real, an integer or a text.
using SharedValue = std::variant<std::monostate, double, std::int32_t, std::string>;

// The store of named values through which components that are not linked directly exchange
// values (the outer diameter "диаметр" for the support selection). One store is owned by the
// program and handed to the components that use it. Names are UTF-8 and compared ignoring the
// case of ASCII letters only; a writer overwrites, a reader gets the current value.
class SharedValues {
public:
    void set(std::string_view name, SharedValue value);
    void setReal(std::string_view name, double value);

    // The current value; std::monostate when the name was never written.
    const SharedValue& get(std::string_view name) const;
    bool has(std::string_view name) const;

    // The value as a real: an integer converts exactly, a text by TextToReal (0 when it
    // overflows), an absent value reads as 0.
    double readReal(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        SharedValue value;
    };
    const Entry* find(std::string_view name) const;

    std::vector<Entry> entries_; // a handful of names: a linear search beats any map here
};

} // namespace proletnik
