#include "report/worked_steps_section.h"

#include "calc/calculation_model.h"
#include "calc/dynamic_stability.h"
#include "calc/input_plausibility.h"
#include "calc/shared_values.h"
#include "report/report_binding.h"
#include "report/report_template.h"
#include "report/windows1251.h"
#include "report_harness.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace proletnik {
namespace {

const QDate reportDate(2026, 12, 30);
const QDateTime calculatedAt(QDate(2026, 12, 30), QTime(14, 5));

// The characters of HTML's references.
QString decoded(const QString& html) {
    static const std::pair<const char*, char16_t> named[] = {
        {"nbsp", 0x00A0}, {"lt", '<'},       {"gt", '>'},      {"amp", '&'},
        {"quot", '"'},    {"ndash", 0x2013}, {"sup2", 0x00B2}, {"sup3", 0x00B3}};
    QString out;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const qsizetype end =
            html.at(i) == QLatin1Char('&') ? html.indexOf(QLatin1Char(';'), i) : -1;
        if (end < 0) {
            out += html.at(i);
            continue;
        }
        const QString name = html.mid(i + 1, end - i - 1);
        bool known = false;
        if (name.startsWith(QLatin1Char('#'))) {
            out += QString::fromUcs4(std::array<char32_t, 1>{name.mid(1).toUInt()}.data(), 1);
            known = true;
        }
        for (const auto& [text, c] : named)
            if (!known && name == QLatin1String(text)) {
                out += QChar(c);
                known = true;
            }
        if (!known) out += QLatin1Char('&') + name + QLatin1Char(';');
        i = end;
    }
    return out;
}

// The sheet as a reader sees it: the filled document of a report run, as text.
struct Sheet {
    SharedValues shared;
    CalculationModel model{shared, nullptr};
    std::string document; // windows-1251

    explicit Sheet(const std::vector<std::pair<Parameter, const char*>>& texts = {}) {
        for (const auto& [parameter, text] : texts)
            model.parameters().field(parameter).setText(text);
        model.calculation().run();
        SheetRun run;
        run.failures = model.calculation().lastFailures();
        run.calculatedAt = calculatedAt;
        testing::ReportHarness h(ReportTemplate::load());
        h.values =
            reportValues(model.results(), model.calculation().lastRunInputs(), reportDate, run);
        h.run.print();
        h.runToEnd();
        if (!h.openedBytes.empty()) document = h.openedBytes[0];
    }

    // The text of the sheet, one line per paragraph or table row, cells apart by " | ".
    QString text() const {
        QString html = QString::fromStdString(fromWindows1251(document));
        html.replace(QRegularExpression(QStringLiteral("</t[dh]>\\s*<t[dh][^>]*>")),
                     QStringLiteral(" | "));
        html.replace(QRegularExpression(QStringLiteral("<br>|</p>|</tr>|</h[12]>")),
                     QStringLiteral("\n"));
        html.remove(QRegularExpression(QStringLiteral("<head>.*</head>"),
                                       QRegularExpression::DotMatchesEverythingOption));
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        html.replace(QStringLiteral("\r"), QString());
        QString plain = decoded(html);
        plain.replace(QChar(0x00A0), QLatin1Char(' '));
        QStringList lines;
        for (const QString& line : plain.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    // From the heading of the working to the line naming the basis, inclusive.
    QString working() const {
        const QString all = text();
        const qsizetype from = all.indexOf(QStringLiteral("6. Ход расчёта"));
        const qsizetype to = all.indexOf(QStringLiteral("Расчет выполнил"));
        if (from < 0 || to < from) return {};
        return all.mid(from, to - from);
    }
};

QString fixture(const char* name) {
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/tests/report/fixtures/") +
               QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<no fixture>");
    // Whatever line ends the checkout gave the file.
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
}

TEST(WorkedStepsSection, TheDefaultPipeAsTheSheetShowsIt) {
    const Sheet sheet;
    ASSERT_FALSE(sheet.document.empty());
    EXPECT_EQ(sheet.working().toStdString(), fixture("worked_steps_default.txt").toStdString());
}

TEST(WorkedStepsSection, ComesAfterEveryLineOfTheTemplate) {
    const Sheet sheet;
    std::vector<std::string> lines;
    std::string line;
    for (const char c : sheet.document) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // Every template line without a placeholder stands in the document as it is, in order;
    // the working and the basis line follow the accepted spans, before the signatures.
    std::size_t at = 0;
    const ReportTemplate sheetTemplate = ReportTemplate::load();
    for (const std::string& templateLine : sheetTemplate.lines()) {
        if (templateLine.find('[') != std::string::npos) continue;
        const auto found =
            std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), templateLine);
        ASSERT_NE(found, lines.end()) << fromWindows1251(templateLine);
        at = static_cast<std::size_t>(found - lines.begin()) + 1;
    }
    const QString text = sheet.text();
    const qsizetype accepted = text.indexOf(QStringLiteral("5. Принятые пролёты"));
    const qsizetype working = text.indexOf(QStringLiteral("6. Ход расчёта"));
    const qsizetype basis = text.indexOf(QStringLiteral("Расчёт выполнен по СП 42-102-2004"));
    const qsizetype signatures = text.indexOf(QStringLiteral("Расчет выполнил"));
    EXPECT_TRUE(accepted > 0 && accepted < working && working < basis && basis < signatures)
        << text.toStdString();
    // The fifteen digits of the results stay in the template's lines.
    EXPECT_TRUE(text.contains(QStringLiteral("3.6 | Суммарная расчётная нагрузка | "
                                             "137.655836055405 | Н/м")));
}

TEST(WorkedStepsSection, TheBasisLineNamesTheCodeTheVersionAndTheTime) {
    EXPECT_EQ(basisLineText(calculatedAt),
              "Расчёт выполнен по СП 42-102-2004 «Проектирование и строительство газопроводов из "
              "металлических труб»; исходные данные проверены по ГОСТ 10704 и ГОСТ 8732 (размеры "
              "стальных труб), СП 62.13330 «Газораспределительные системы» (рабочее давление до "
              "1,2 МПа); вес обледенения и справочные значения динамической устойчивости — по СП "
              "20.13330 «Нагрузки и воздействия» (гололёдная нагрузка на элементы круглого "
              "сечения; резонансное вихревое возбуждение элементов цилиндрической формы). "
              "Программа «Пролетник», версия " PROLETNIK_TEST_VERSION
              ". Дата и время расчёта: 30.12.2026 14:05.");
    EXPECT_EQ(basisLineText({}).find("Дата и время"), std::string::npos);
}

// Every code an input check or a reference value is based on is named on the sheet.
TEST(WorkedStepsSection, TheBasisLineNamesTheCodesOfTheInputChecks) {
    const QString line = QString::fromStdString(basisLineText({}));
    static const QRegularExpression code(QStringLiteral("(ГОСТ|СП) [0-9][0-9.\\-]*[0-9]"));
    std::vector<std::string_view> bases;
    for (const auto& rule : MetreRangeRules)
        bases.push_back(rule.basis);
    for (const auto& rule : UpperLimitRules)
        bases.push_back(rule.reason);
    bases.push_back(DynamicStabilityBasis);
    int codes = 0;
    for (const std::string_view basis : bases) {
        auto matches =
            code.globalMatch(QString::fromUtf8(basis.data(), static_cast<qsizetype>(basis.size())));
        while (matches.hasNext()) {
            const QString named = matches.next().captured(0);
            ++codes;
            EXPECT_TRUE(line.contains(named)) << named.toStdString();
        }
    }
    EXPECT_GE(codes, 4);
}

TEST(WorkedStepsSection, AFailedStepSaysWhyOnTheSheet) {
    const Sheet sheet({{Parameter::MaterialReliabilityFactor, "0"}});
    const QString working = sheet.working();
    EXPECT_TRUE(working.contains(QStringLiteral(
        "R = σт/γm — не рассчитано: при этих исходных данных формула не вычисляется")))
        << working.toStdString();
    EXPECT_TRUE(working.contains(QStringLiteral("L = min(L₁; L₂) — не рассчитано: нет пролёта "
                                                "L₁ или L₂")));
    EXPECT_TRUE(working.contains(QStringLiteral("= 6,495 м; принять не более 6,4 м")));
}

TEST(WorkedStepsSection, MarkupInNoTextOfTheWorking) {
    WorkedStep step;
    step.caption = "a <b> & [1]";
    step.symbol = "x";
    step.notation = "<i>";
    step.failure = "не рассчитано";
    const std::string html = workedStepsSectionHtml({step}, 7);
    EXPECT_NE(html.find("<h2>7. Ход расчёта</h2>"), std::string::npos);
    EXPECT_NE(html.find("7.1. a &lt;b&gt; &amp; &#91;1&#93;"), std::string::npos) << html;
    EXPECT_NE(html.find("x = &lt;i&gt;"), std::string::npos);
    EXPECT_EQ(html.find('\n'), html.find("\r\n") + 1);
}

} // namespace
} // namespace proletnik
