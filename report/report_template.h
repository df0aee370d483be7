#pragma once

// The template of the report document: windows-1251 lines in which the
// placeholders "[1]" to "[30]" stand for the report's value texts.

#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

class ReportTemplate {
public:
    ReportTemplate() = default;
    explicit ReportTemplate(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // A windows-1251 text split by the document's CR LF rules.
    static ReportTemplate fromText(std::string_view windows1251);

    // The program's own calculation sheet, compiled in as a UTF-8 resource
    // and converted to windows-1251 here. Its lines are the resource's lines
    // whatever line ends the checkout gave the file.
    static ReportTemplate load();

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace proletnik
