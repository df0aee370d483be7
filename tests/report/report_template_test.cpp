#include "report/report_template.h"

#include "calc/parameter_set.h"
#include "calc/span_formula.h"
#include "report/windows1251.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

std::string sourceTemplate() {
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/resources/Str3.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The sheet as UTF-8 text, one line per template line.
std::vector<std::string> sheetLines() {
    std::vector<std::string> lines;
    const ReportTemplate sheet = ReportTemplate::load();
    for (const auto& line : sheet.lines())
        lines.push_back(fromWindows1251(line));
    return lines;
}

bool sheetHas(std::string_view text) {
    for (const auto& line : sheetLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The line of the row that carries `caption` in its own cell.
std::string rowOf(std::string_view caption) {
    const std::string cell = ">" + std::string(caption) + "</td>";
    for (const auto& line : sheetLines())
        if (line.find(cell) != std::string::npos) return line;
    return {};
}

TEST(ReportTemplate, IsTheResourceInWindows1251WithoutLoss) {
    const auto lines = ReportTemplate::load().lines();
    ASSERT_GT(lines.size(), 20u);
    std::string expected = sourceTemplate();
    ASSERT_FALSE(expected.empty());
    std::string decoded;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        decoded += fromWindows1251(line);
        decoded += '\n';
    }
    EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos) << "a byte without a character";
    EXPECT_EQ(decoded, expected) << "every character has a windows-1251 byte";
    EXPECT_EQ(lines[0].rfind("<html", 0), 0u);
}

TEST(ReportTemplate, DeclaresItsCodePage) {
    EXPECT_TRUE(
        sheetHas(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"));
}

TEST(ReportTemplate, NamesTheProgramAndTheCodeOfPractice) {
    EXPECT_TRUE(sheetHas("Пролетник. Версия 1.2"));
    EXPECT_TRUE(sheetHas("СП 42-102-2004 «Проектирование и строительство газопроводов из "
                         "металлических труб»"));
}

TEST(ReportTemplate, UsesThePlaceholdersOfTheBoundValuesOnly) {
    for (int n = 1; n <= 30; ++n) {
        const std::string placeholder = "[" + std::to_string(n) + "]";
        if (n <= 28)
            EXPECT_TRUE(sheetHas(placeholder)) << placeholder;
        else
            EXPECT_FALSE(sheetHas(placeholder)) << placeholder << " would show its index";
    }
    EXPECT_FALSE(sheetHas("<script"));
}

TEST(ReportTemplate, ShowsEveryResultBesideItsPlaceholder) {
    for (const auto& formula : SpanFormulaTable) {
        const std::string placeholder =
            "[" + std::to_string(static_cast<int>(formula.id) + 1) + "]";
        EXPECT_NE(rowOf(formula.caption).find(">" + placeholder + "<"), std::string::npos)
            << formula.name;
    }
}

TEST(ReportTemplate, ShowsEveryParameterBesideItsValue) {
    // Placeholders of the parameters that can change; the fixed ones stand as text.
    const struct {
        Parameter parameter;
        const char* placeholder;
    } typed[] = {
        {Parameter::OuterDiameter, "[11]"},
        {Parameter::WallThickness, "[12]"},
        {Parameter::OperatingPressure, "[13]"},
        {Parameter::OperatingConditionFactor, "[14]"},
        {Parameter::PressureReliabilityFactor, "[15]"},
        {Parameter::SlopeFactor, "[16]"},
        {Parameter::YieldStrength, "[17]"},
        {Parameter::MaterialReliabilityFactor, "[20]"},
        {Parameter::MaterialCorrectionFactor, "[21]"},
        {Parameter::SoilConditionFactor, "[22]"},
        {Parameter::SnowLoad, "[23]"},
        {Parameter::WindPressure, "[24]"},
    };
    for (const auto& t : typed) {
        const auto& info = parameterInfo(t.parameter);
        EXPECT_NE(rowOf(info.caption).find(std::string(">") + t.placeholder + "<"),
                  std::string::npos)
            << info.name;
    }
    // The two terrain factors share their caption in the window; the sheet tells them apart.
    EXPECT_NE(
        rowOf("Коэффициент типа местности (изменения ветрового давления по высоте)").find(">[18]<"),
        std::string::npos);
    EXPECT_NE(rowOf("Коэффициент типа местности (пульсации давления ветра)").find(">[19]<"),
              std::string::npos);

    for (const auto& info : ParameterTable) {
        if (info.kind != ParameterKind::Fixed) continue;
        EXPECT_NE(rowOf(info.caption).find(">" + std::string(info.defaultText) + "<"),
                  std::string::npos)
            << info.name;
    }
}

TEST(ReportTemplate, ShowsTheTerrainSlopeAndDate) {
    EXPECT_TRUE(sheetHas(">Тип местности: [25]<"));
    EXPECT_TRUE(sheetHas(">[26]<")) << "the slope entry names itself";
    EXPECT_TRUE(sheetHas("Дата расчета: [27]"));
}

} // namespace
} // namespace proletnik
