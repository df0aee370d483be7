// What the helps and the man page say of the program's own lists and sizes, held against them:
// the built-in pipe sizes of table, and the default size of each drawing.

#include "cli/help_text.h"
#include "cli/subcommands.h"
#include "drawing/span_chart.h"
#include "drawing/support_layout_drawing.h"
#include "file_bytes.h"
#include "support/span_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace proletnik::cli {
namespace {

std::string manPage() {
    return proletnik::testing::readBytes(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/proletnik.1"))
        .toStdString();
}

// "0.0035" metres as the man page writes millimetres: "3.5".
std::string millimetres(std::string_view metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::stod(std::string(metres)) * 1000);
    return text;
}

TEST(HelpFacts, TheBuiltInPipeSizesAreTheTablesOwn) {
    const std::string count = std::to_string(CommonPipeSizes.size()) + " common steel gas";
    const auto& first = CommonPipeSizes.front();
    const auto& last = CommonPipeSizes.back();
    const std::string help = helpText(TableSubcommand);
    const std::string page = manPage();
    EXPECT_NE(help.find(count), std::string::npos) << help;
    EXPECT_NE(help.find("from " + millimetres(first.outerDiameter) + "x" +
                        millimetres(first.wallThickness) + " to " +
                        millimetres(last.outerDiameter) + "x" + millimetres(last.wallThickness) +
                        " mm"),
              std::string::npos)
        << help;
    EXPECT_NE(page.find(count), std::string::npos) << "docs/proletnik.1: " << count;
    // The man page lists every size, "57\(mu3, 76\(mu3.5, ...", in the table's order.
    std::size_t at = page.find(count);
    for (const PipeSize& size : CommonPipeSizes) {
        const std::string shown =
            millimetres(size.outerDiameter) + "\\(mu" + millimetres(size.wallThickness);
        const std::size_t found = page.find(shown, at);
        EXPECT_NE(found, std::string::npos) << "docs/proletnik.1 does not list " << shown;
        if (found != std::string::npos) at = found;
    }
}

TEST(HelpFacts, EveryDrawingsDefaultSizeIsItsOwn) {
    const struct {
        const Subcommand& subcommand;
        QSize size;
    } cases[] = {
        {TableSubcommand, SpanChart::DefaultSize},
        {*findSubcommand("layout"), SupportLayoutDrawing::DefaultSize},
    };
    const std::string page = manPage();
    for (const auto& c : cases) {
        const std::string size =
            std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
        EXPECT_NE(helpText(c.subcommand).find("(default " + size + ")"), std::string::npos)
            << c.subcommand.name;
        EXPECT_NE(page.find("default " + size + "."), std::string::npos)
            << "docs/proletnik.1, " << c.subcommand.name << ": default " << size;
    }
}

} // namespace
} // namespace proletnik::cli
