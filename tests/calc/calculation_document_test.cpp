#include "calc/calculation_document.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

// The file the program writes at start, every field at its default.
const std::string defaultFile = R"({
  "format": "proletnik-calculation",
  "version": 1,
  "description": {
    "object": "",
    "section": "",
    "author": "",
    "checker": ""
  },
  "parameters": {
    "OuterDiameter": "0.089",
    "WallThickness": "0.0032",
    "OperatingPressure": "0.003",
    "OperatingConditionFactor": "0.55",
    "PressureReliabilityFactor": "1.1",
    "SlopeFactor": "1.2",
    "YieldStrength": "200",
    "MaterialReliabilityFactor": "1.15",
    "MaterialCorrectionFactor": "1",
    "SoilConditionFactor": "1",
    "SnowLoad": "700",
    "WindPressure": "300"
  },
  "terrain": 1,
  "slope": 0
}
)";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class CalculationDocumentTest : public testing::Test {
protected:
    CalculationDocumentTest() { model.selectors().showInputDataPage(); }

    SharedValues shared;
    CalculationModel model{shared, nullptr};
};

TEST_F(CalculationDocumentTest, TheStartStateIsTheDefaultFile) {
    EXPECT_EQ(writeCalculationDocument(captureCalculation(model, {})), defaultFile);
}

TEST_F(CalculationDocumentTest, GoodDocumentsReadAndWriteBackTheirBytes) {
    const std::string described =
        replaced(replaced(defaultFile, R"("object": "")", R"("object": "Котельная \"Юг\"")"),
                 R"("checker": "")", R"("checker": "Петров П.П.\\\n")");
    const std::string typed = replaced(
        replaced(replaced(defaultFile, R"("OuterDiameter": "0.089")", R"("OuterDiameter": "1E-1")"),
                 R"("SnowLoad": "700")", R"("SnowLoad": "-")"),
        R"("slope": 0)", R"("slope": 10)");
    for (const std::string& file : {defaultFile, described, typed}) {
        const DocumentReading reading = readCalculationDocument(file);
        ASSERT_TRUE(reading.document) << reading.error.message();
        EXPECT_EQ(writeCalculationDocument(*reading.document), file);
    }
    const auto reading = readCalculationDocument(described);
    ASSERT_TRUE(reading.document);
    EXPECT_EQ(reading.document->description.object, "Котельная \"Юг\"");
    EXPECT_EQ(reading.document->description.checker, "Петров П.П.\\\n");
}

TEST_F(CalculationDocumentTest, OtherSpellingsOfTheSameDocumentAreRead) {
    const std::string compact =
        R"({"slope":0,"terrain":1,"version":1,"format":"proletnik-calculation",)"
        R"("description":{"checker":"","author":"","section":"","object":"\u041e\u0431\u044a"},)"
        R"("parameters":{"OuterDiameter":"0.089","WallThickness":"0.0032",)"
        R"("OperatingPressure":"0.003","OperatingConditionFactor":"0.55",)"
        R"("PressureReliabilityFactor":"1.1","SlopeFactor":"1.2","YieldStrength":"200",)"
        R"("MaterialReliabilityFactor":"1.15","MaterialCorrectionFactor":"1",)"
        R"("SoilConditionFactor":"1","SnowLoad":"700","WindPressure":"300"}})";
    const auto reading = readCalculationDocument(compact);
    ASSERT_TRUE(reading.document) << reading.error.message();
    EXPECT_EQ(reading.document->description.object, "Объ");
    EXPECT_TRUE(readCalculationDocument("\xEF\xBB\xBF" + defaultFile).document)
        << "a byte order mark in front";
    EXPECT_TRUE(readCalculationDocument(replaced(defaultFile, "\n", "\r\n")).document);
}

// 3000 keys after "slope", one a line, then "slope" again written with an escape.
std::string repeatedAfterManyKeys() {
    std::string keys;
    for (int i = 0; i < 3000; ++i)
        keys += ",\n  \"k" + std::to_string(i) + "\": 0";
    return replaced(defaultFile, "\"slope\": 0", "\"slope\": 0" + keys + ",\n  \"\\u0073lope\": 1");
}

TEST_F(CalculationDocumentTest, BadDocumentsAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "строка 1, знак 1: это не документ JSON: документ оборван"},
        {"not JSON", "Отчет", "строка 1, знак 1: это не документ JSON: ожидается значение"},
        {"cut short", defaultFile.substr(0, 40),
         "строка 3, знак 2: это не документ JSON: ожидается ключ в кавычках"},
        {"trailing comma", replaced(defaultFile, "\"slope\": 0", "\"slope\": 0,"),
         "строка 26, знак 1: это не документ JSON: ожидается ключ в кавычках"},
        {"text after", defaultFile + "{}",
         "строка 27, знак 1: это не документ JSON: после документа лишний текст"},
        {"not UTF-8", replaced(defaultFile, R"("object": "")", "\"object\": \"\xCE\xE1\""),
         "строка 5, знак 16: текст не в кодировке UTF-8"},
        {"repeated key", replaced(defaultFile, "\"slope\": 0", "\"slope\": 0, \"slope\": 1"),
         "строка 25, знак 15: это не документ JSON: ключ «slope» повторён"},
        {"lone surrogate", replaced(defaultFile, R"("object": "")", R"("object": "\ud800")"),
         "строка 5, знак 16: это не документ JSON: одиночный суррогат в \\u"},
        {"array", "[1]", "это не файл расчёта: документ не объект JSON"},
        {"other format", replaced(defaultFile, "proletnik-calculation", "other"),
         "ключ «format»: это не файл расчёта Пролетника: формат «other», а ожидается "
         "«proletnik-calculation»"},
        {"newer version", replaced(defaultFile, "\"version\": 1", "\"version\": 2"),
         "ключ «version»: файл записан более новой версией программы (версия формата 2); эта "
         "версия читает версию 1"},
        {"version 0", replaced(defaultFile, "\"version\": 1", "\"version\": 0"),
         "ключ «version»: версия формата должна быть целым числом от 1"},
        {"version as text", replaced(defaultFile, "\"version\": 1", "\"version\": \"1\""),
         "ключ «version»: ожидается число, а записано: строка"},
        {"missing key", replaced(defaultFile, "    \"WindPressure\": \"300\"\n", ""),
         ""}, // the comma before it breaks the JSON; see the next case for a clean removal
        {"missing parameter", replaced(defaultFile, ",\n    \"WindPressure\": \"300\"", ""),
         "ключ «parameters.WindPressure»: ключа нет"},
        {"missing description",
         replaced(defaultFile, "    \"checker\": \"\"\n", "    \"x\": \"\"\n"),
         "ключ «description.checker»: ключа нет"},
        {"unknown key", replaced(defaultFile, "\"slope\": 0", "\"slope\": 0, \"colour\": 1"),
         "ключ «colour»: неизвестный ключ"},
        {"fixed parameter",
         replaced(defaultFile, "\"SnowLoad\": \"700\"",
                  "\"SnowLoad\": \"700\", \"Gravity\": \"9\""),
         "ключ «parameters.Gravity»: такого вводимого параметра нет"},
        {"selector-filled parameter",
         replaced(defaultFile, "\"SnowLoad\": \"700\"",
                  "\"SnowLoad\": \"700\", \"TerrainFactor\": \"0.4\""),
         "ключ «parameters.TerrainFactor»: такого вводимого параметра нет"},
        {"name in other case", replaced(defaultFile, "\"SnowLoad\"", "\"snowload\""),
         "ключ «parameters.SnowLoad»: ключа нет"},
        {"comma", replaced(defaultFile, "\"0.089\"", "\"0,089\""),
         "ключ «parameters.OuterDiameter»: текст «0,089» поле не примет: это не число"},
        {"leading blank", replaced(defaultFile, "\"0.089\"", "\" 0.089\""),
         "ключ «parameters.OuterDiameter»: текст « 0.089» поле не примет: это не число"},
        {"empty text", replaced(defaultFile, "\"0.0032\"", "\"\""),
         "ключ «parameters.WallThickness»: пустой текст поле не примет"},
        {"too large", replaced(defaultFile, "\"0.0032\"", "\"1e400\""),
         "ключ «parameters.WallThickness»: число «1e400» слишком велико"},
        {"number not text", replaced(defaultFile, "\"0.0032\"", "0.0032"),
         "ключ «parameters.WallThickness»: ожидается строка, а записано: число"},
        {"terrain out of range", replaced(defaultFile, "\"terrain\": 1", "\"terrain\": 3"),
         "ключ «terrain»: строки 3 в списке нет (строки от 0 до 2)"},
        {"slope negative", replaced(defaultFile, "\"slope\": 0", "\"slope\": -1"),
         "ключ «slope»: строки -1 в списке нет (строки от 0 до 10)"},
        {"slope fraction", replaced(defaultFile, "\"slope\": 0", "\"slope\": 1.0"),
         "ключ «slope»: номер строки списка должен быть целым числом от 0 до 10"},
        {"slope huge", replaced(defaultFile, "\"slope\": 0", "\"slope\": 99999999999999999999"),
         "ключ «slope»: номер строки списка должен быть целым числом от 0 до 10"},
        {"repeated after many keys, spelt otherwise", repeatedAfterManyKeys(),
         "строка 3026, знак 3: это не документ JSON: ключ «slope» повторён"},
        {"array for an object",
         replaced(defaultFile, "\"description\": {", "\"description\": [[1], {}], \"x\": {"),
         "ключ «description»: ожидается объект, а записано: массив"},
        {"deep nesting", std::string(100, '[') + std::string(100, ']'),
         "строка 1, знак 34: это не документ JSON: слишком глубокая вложенность"},
    };
    for (const Case& c : cases) {
        const DocumentReading reading = readCalculationDocument(c.file);
        EXPECT_FALSE(reading.document) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(reading.error.message(), c.message) << c.name;
        }
        EXPECT_FALSE(reading.error.message().empty()) << c.name;
    }
}

// A place is the same whichever line ends the file was written with.
TEST_F(CalculationDocumentTest, PlacesCountLinesAsTheFileEndsThem) {
    const std::string broken = replaced(defaultFile, "\"slope\": 0", "\"slope\": 0,");
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        std::string file;
        for (const char c : broken)
            file += c == '\n' ? lineEnd : std::string(1, c);
        EXPECT_EQ(readCalculationDocument(file).error.message(),
                  "строка 26, знак 1: это не документ JSON: ожидается ключ в кавычках")
            << (lineEnd == "\r"   ? "CR"
                : lineEnd == "\n" ? "LF"
                                  : "CR LF");
    }
    // A lone CR and a lone LF each end a line of their own; a CR LF is one line end.
    const DocumentReading mixed = readCalculationDocument("{\r\n\r\n\r\"a\" 1}");
    EXPECT_EQ(mixed.error.message(), "строка 4, знак 5: это не документ JSON: ожидается «:»");
}

TEST_F(CalculationDocumentTest, OpeningSetsTheFieldsAsIfTyped) {
    CalculationDocument document = captureCalculation(model, {});
    document.texts[static_cast<std::size_t>(Parameter::OuterDiameter)] = "0.159";
    document.texts[static_cast<std::size_t>(Parameter::SlopeFactor)] = "1.5";
    document.texts[static_cast<std::size_t>(Parameter::SnowLoad)] = "1e";
    document.terrain = 2;
    document.slope = 5;
    document.description.object = "ГРП-3";

    applyCalculation(model, document);
    const auto text = [&](Parameter p) { return model.parameters().field(p).text(); };
    EXPECT_EQ(text(Parameter::OuterDiameter), "0.159");
    EXPECT_EQ(shared.readReal("диаметр"), 0.159) << "the diameter publishes as typed";
    EXPECT_EQ(text(Parameter::TerrainFactor), "0.4") << "the terrain fill ran";
    EXPECT_EQ(text(Parameter::WindPulsationFactor), "1.78");
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.5") << "typed over the slope's fill";
    EXPECT_EQ(text(Parameter::SnowLoad), "1e") << "an unfinished number stays as typed";
    EXPECT_FALSE(model.parameters().field(Parameter::SnowLoad).value());
    EXPECT_EQ(model.selectors().terrainIndex(), 2);
    EXPECT_EQ(model.selectors().slopeIndex(), 5);
    EXPECT_EQ(captureCalculation(model, document.description), document);

    // The start state, which has a slope factor of no slope entry, comes back as it was.
    SharedValues freshShared, otherShared;
    CalculationModel fresh(freshShared, nullptr), other(otherShared, nullptr);
    fresh.selectors().showInputDataPage();
    applyCalculation(other, captureCalculation(fresh, {}));
    EXPECT_EQ(other.parameters().field(Parameter::SlopeFactor).text(), "1.2");
    EXPECT_EQ(other.selectors().slopeIndex(), 0);
}

TEST(FieldKeepsText, FollowsTheFieldsRules) {
    for (const char* kept : {"0.089", "1E5", "1 e5", "-", "1e", ".", "+5", "5 "})
        EXPECT_TRUE(fieldKeepsText(kept)) << kept;
    for (const char* refused : {"", "0,089", " 1", "abc", "1..2", "1e400", "1e5 "})
        EXPECT_FALSE(fieldKeepsText(refused)) << refused;
}

// The route is kept only for a pipeline along walls: a file without it is one on an open route,
// so files written before it existed read as they did and give their bytes back.
TEST_F(CalculationDocumentTest, TheRouteIsKeptWhereItIsNotTheOpenOne) {
    const DocumentReading old = readCalculationDocument(defaultFile);
    ASSERT_TRUE(old.document) << old.error.message();
    EXPECT_EQ(old.document->route, Route::Open);
    EXPECT_EQ(writeCalculationDocument(*old.document), defaultFile);

    const std::string walls =
        replaced(defaultFile, "\"slope\": 0\n", "\"slope\": 0,\n  \"route\": \"walls\"\n");
    const DocumentReading along = readCalculationDocument(walls);
    ASSERT_TRUE(along.document) << along.error.message();
    EXPECT_EQ(along.document->route, Route::Walls);
    EXPECT_EQ(writeCalculationDocument(*along.document), walls);
    applyCalculation(model, *along.document);
    EXPECT_EQ(model.selectors().route(), Route::Walls);
    EXPECT_EQ(writeCalculationDocument(captureCalculation(model, {})), walls);

    const struct {
        const char* route;
        const char* problem;
    } refused[] = {
        {"\"Walls\"", "трасса «Walls» неизвестна"},
        {"\"\"", "трасса «» неизвестна"},
        {"1", "ожидается строка, а записано: число"},
    };
    for (const auto& r : refused) {
        const DocumentReading reading = readCalculationDocument(
            replaced(defaultFile, "\"slope\": 0\n",
                     std::string("\"slope\": 0,\n  \"route\": ") + r.route + "\n"));
        EXPECT_FALSE(reading.document) << r.route;
        EXPECT_EQ(reading.error.key, "route") << r.route;
        EXPECT_NE(reading.error.problem.find(r.problem), std::string::npos)
            << r.route << ": " << reading.error.problem;
    }
}

} // namespace
} // namespace proletnik
