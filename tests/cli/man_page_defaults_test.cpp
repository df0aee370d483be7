// The man page's list of the parameters a user may set, held against the parameter table: a
// default changed in the table shows here as the line of the page to change with it.

#include "calc/parameter_set.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace proletnik {
namespace {

TEST(ManPage, EverySettableParameterIsListedWithItsDefault) {
    const std::string page =
        testing::readBytes(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/proletnik.1")).toStdString();
    const auto section = page.find("\n.SH PARAMETERS\n");
    ASSERT_NE(section, std::string::npos) << "docs/proletnik.1 has no PARAMETERS section";
    const std::string_view parameters =
        std::string_view(page).substr(section, page.find("\n.SH ", section + 1) - section);
    for (const auto& info : ParameterTable) {
        if (!isUserEditable(info.kind)) continue;
        // ".B Name", then a line that ends in "(default TEXT)" or "(TEXT)" or "(TEXT; …".
        const std::string entry = "\n.B " + std::string(info.name) + "\n";
        const auto at = parameters.find(entry);
        ASSERT_NE(at, std::string_view::npos) << info.name << " is not listed";
        const std::string_view line = parameters.substr(
            at + entry.size(), parameters.find('\n', at + entry.size()) - at - entry.size());
        std::string_view value = line.substr(line.rfind('(') + 1);
        if (value.starts_with("default ")) value.remove_prefix(8);
        EXPECT_TRUE(value.starts_with(std::string(info.defaultText) + ")") ||
                    value.starts_with(std::string(info.defaultText) + ";"))
            << info.name << ": docs/proletnik.1 says \"" << line << "\", the table's default is "
            << info.defaultText;
    }
}

} // namespace
} // namespace proletnik
