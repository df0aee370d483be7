// A calculation's inputs are one set: the results never depend on the order in which the
// columns of a batch row, the options of calc or the keys of a calculation file stand.

#include "proletnik_process.h"

#include "calc/calculation_document.h"
#include "file_bytes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace proletnik::cli::testing {
namespace {

// Slope entry 3 fills SlopeFactor with 1.72; a factor typed beside it wins, in every order.
struct OrderCase {
    const char* what;
    const char* slopeFactor; // typed, or nullptr
    const char* slope;       // the entry chosen, or nullptr
    const char* used;        // the factor the calculation takes
    const char* acceptedSpan;
};
constexpr OrderCase orderCases[] = {
    {"typed only", "1.5", nullptr, "1.5", "8.11858347729189"},
    {"entry only", nullptr, "3", "1.72", "9.30930905396136"},
    {"typed against another entry", "1.5", "3", "1.5", "8.11858347729189"},
    {"typed as the entry fills it", "1.72", "3", "1.72", "9.30930905396136"},
};

QString acceptedSpanOf(const QJsonObject& calcAnswer) {
    for (const auto& value : calcAnswer.value(QStringLiteral("accepted")).toArray())
        if (value.toObject().value(QStringLiteral("name")) == QStringLiteral("AcceptedSpan"))
            return value.toObject().value(QStringLiteral("text")).toString();
    return {};
}

QString parameterText(const QJsonObject& calcAnswer, const char* name) {
    for (const auto& value : calcAnswer.value(QStringLiteral("parameters")).toArray())
        if (value.toObject().value(QStringLiteral("name")) == QLatin1String(name))
            return value.toObject().value(QStringLiteral("text")).toString();
    return {};
}

TEST(InputOrder, ABatchRowIsOneSetOfInputs) {
    for (const auto& c : orderCases) {
        for (const bool entryFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (entryFirst ? ", slope column first" : ""));
            QStringList header, row;
            if (c.slopeFactor) {
                header << QStringLiteral("SlopeFactor");
                row << QString::fromLatin1(c.slopeFactor);
            }
            if (c.slope) {
                const qsizetype at = entryFirst ? 0 : header.size();
                header.insert(at, QStringLiteral("slope"));
                row.insert(at, QString::fromLatin1(c.slope));
            }
            const QByteArray input =
                (header.join(',') + QLatin1Char('\n') + row.join(',') + QLatin1Char('\n')).toUtf8();
            const auto run = runProletnik(
                {QStringLiteral("batch"), QStringLiteral("--format"), QStringLiteral("json")},
                input);
            ASSERT_EQ(run.exitCode, 0) << run.errText();
            const QJsonObject answer = parseJson(run.out).array().first().toObject();
            EXPECT_EQ(answer.value(QStringLiteral("results"))
                          .toObject()
                          .value(QStringLiteral("AcceptedSpan"))
                          .toString(),
                      QString::fromLatin1(c.acceptedSpan));
            // The row shows what it was given, the typed factor among it.
            if (c.slopeFactor) {
                EXPECT_EQ(answer.value(QStringLiteral("input"))
                              .toObject()
                              .value(QStringLiteral("SlopeFactor"))
                              .toString(),
                          QString::fromLatin1(c.slopeFactor));
            }
        }
    }
}

TEST(InputOrder, CalcOptionsAreOneSetOfInputs) {
    for (const auto& c : orderCases) {
        for (const bool entryFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (entryFirst ? ", --slope first" : ""));
            QStringList arguments{QStringLiteral("calc"), QStringLiteral("--format"),
                                  QStringLiteral("json")};
            QStringList set, slope;
            if (c.slopeFactor)
                set << QStringLiteral("--set")
                    << QStringLiteral("SlopeFactor=") + QString::fromLatin1(c.slopeFactor);
            if (c.slope) slope << QStringLiteral("--slope") << QString::fromLatin1(c.slope);
            arguments << (entryFirst ? slope + set : set + slope);
            const auto run = runProletnik(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.errText();
            const QJsonObject answer = parseJson(run.out).object();
            // The answer says which factor was used.
            EXPECT_EQ(parameterText(answer, "SlopeFactor"), QString::fromLatin1(c.used));
            EXPECT_EQ(acceptedSpanOf(answer), QString::fromLatin1(c.acceptedSpan));
        }
    }
}

// A file keeps the entry and the texts of the fields; the typed factor is the one it holds,
// whichever key comes first.
TEST(InputOrder, ACalculationFileIsOneSetOfInputs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : orderCases) {
        CalculationDocument document;
        for (const auto& info : ParameterTable)
            if (isUserEditable(info.kind))
                document.texts[static_cast<std::size_t>(info.id)] = info.defaultText;
        if (c.slope) document.slope = std::stoi(c.slope);
        // Without a typed factor the file holds what the entry filled.
        document.texts[static_cast<std::size_t>(Parameter::SlopeFactor)] =
            c.slopeFactor ? c.slopeFactor : c.used;
        std::string bytes = writeCalculationDocument(document);
        for (const bool slopeFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (slopeFirst ? ", slope key first" : ""));
            if (slopeFirst) {
                // The same document with its "slope" key moved to the front.
                const std::string slopeKey = ",\n  \"slope\": " + std::to_string(document.slope);
                const auto at = bytes.find(slopeKey);
                ASSERT_NE(at, std::string::npos);
                bytes.erase(at, slopeKey.size());
                bytes.insert(2, "  \"slope\": " + std::to_string(document.slope) + ",\n");
                ASSERT_TRUE(readCalculationDocument(bytes).document) << bytes;
            }
            const QString path = proletnik::testing::writeFileIn(dir, QStringLiteral("order.prl"),
                                                                 QByteArray::fromStdString(bytes));
            const auto run =
                runProletnik({QStringLiteral("calc"), QStringLiteral("--format"),
                              QStringLiteral("json"), QStringLiteral("--input"), path});
            ASSERT_EQ(run.exitCode, 0) << run.errText();
            const QJsonObject answer = parseJson(run.out).object();
            EXPECT_EQ(parameterText(answer, "SlopeFactor"), QString::fromLatin1(c.used));
            EXPECT_EQ(acceptedSpanOf(answer), QString::fromLatin1(c.acceptedSpan));
        }
    }
}

// Options over a file: the file is where the calculation starts, and a choice on the command
// line fills its fields before the texts typed there.
TEST(InputOrder, OptionsApplyOverTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CalculationDocument document;
    for (const auto& info : ParameterTable)
        if (isUserEditable(info.kind))
            document.texts[static_cast<std::size_t>(info.id)] = info.defaultText;
    document.texts[static_cast<std::size_t>(Parameter::SlopeFactor)] = "1.5";
    const QString path = proletnik::testing::writeFileIn(
        dir, QStringLiteral("typed.prl"),
        QByteArray::fromStdString(writeCalculationDocument(document)));
    const struct {
        const char* arguments;
        const char* used;
    } cases[] = {
        {"", "1.5"},
        {"--slope 3", "1.72"},
        {"--set SlopeFactor=2 --slope 3", "2"},
        {"--slope 3 --set SlopeFactor=2", "2"},
    };
    for (const auto& c : cases) {
        const auto run =
            runProletnik(QStringList{QStringLiteral("calc"), QStringLiteral("--format"),
                                     QStringLiteral("json"), QStringLiteral("--input"), path} +
                         words(c.arguments));
        ASSERT_EQ(run.exitCode, 0) << c.arguments << ": " << run.errText();
        EXPECT_EQ(parameterText(parseJson(run.out).object(), "SlopeFactor"),
                  QString::fromLatin1(c.used))
            << c.arguments;
    }
}

// One value per input: a second one would quietly overrule the first, so it is refused.
TEST(InputOrder, AnInputGivenTwiceIsRefused) {
    const struct {
        const char* arguments;
        const char* message; // a part of the stderr line
    } cases[] = {
        {"--terrain 2 --terrain 0", "ключ --terrain задан больше одного раза ('2', '0')"},
        {"--slope 3 --slope=3", "ключ --slope задан больше одного раза"},
        {"--set OuterDiameter=0.1 --set outerdiameter=0.2",
         "--set: параметр OuterDiameter («Наружный диаметр газопровода») задан дважды: '0.1' и "
         "'0.2'"},
    };
    for (const char* subcommand : {"calc", "table", "report"}) {
        for (const auto& c : cases) {
            const auto run =
                runProletnik(QStringList{QString::fromLatin1(subcommand)} + words(c.arguments));
            EXPECT_EQ(run.exitCode, 2) << subcommand << " " << c.arguments;
            EXPECT_TRUE(run.out.isEmpty()) << subcommand << " " << c.arguments;
            EXPECT_NE(run.errText().find(c.message), std::string::npos)
                << subcommand << " " << c.arguments << ": " << run.errText();
        }
    }
}

} // namespace
} // namespace proletnik::cli::testing
