#include "calc/shared_values.h"

#include "calc/ascii_case.h"

#include "eval/text_to_real.h"

#include <algorithm>

namespace proletnik {

namespace {

const SharedValue absentValue{};

} // namespace

const SharedValues::Entry* SharedValues::find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        entries_, [name](const Entry& entry) { return equalsIgnoringAsciiCase(entry.name, name); });
    return found == entries_.end() ? nullptr : &*found;
}

void SharedValues::set(std::string_view name, SharedValue value) {
    const auto found = std::ranges::find_if(
        entries_, [name](const Entry& entry) { return equalsIgnoringAsciiCase(entry.name, name); });
    if (found != entries_.end()) {
        found->value = std::move(value);
    } else {
        entries_.push_back(Entry{std::string(name), std::move(value)});
    }
}

void SharedValues::setReal(std::string_view name, double value) {
    // The outer diameter is published on every accepted change (every batch row): a real over
    // a real needs no variant built and moved.
    for (Entry& entry : entries_) {
        if (!equalsIgnoringAsciiCase(entry.name, name)) continue;
        if (auto* real = std::get_if<double>(&entry.value))
            *real = value;
        else
            entry.value = value;
        return;
    }
    entries_.push_back(Entry{std::string(name), SharedValue{value}});
}

const SharedValue& SharedValues::get(std::string_view name) const {
    const auto* entry = find(name);
    return entry ? entry->value : absentValue;
}

bool SharedValues::has(std::string_view name) const {
    const auto* entry = find(name);
    return entry && !std::holds_alternative<std::monostate>(entry->value);
}

double SharedValues::readReal(std::string_view name) const {
    const SharedValue& value = get(name);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
    if (const auto* text = std::get_if<std::string>(&value)) {
        const auto conversion = TextToReal(*text);
        return conversion.overflow ? 0.0 : conversion.value;
    }
    return 0.0;
}

} // namespace proletnik
