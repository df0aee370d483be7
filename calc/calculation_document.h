#pragma once

// The calculation file: a small UTF-8 JSON document that keeps what the user entered for one
// calculation, so that it can be archived with its project and opened again. It holds the
// texts of the fields the user types into, exactly as typed, the chosen terrain and slope
// entries and the description of the calculation:
//
//   {
//     "format": "proletnik-calculation",
//     "version": 1,
//     "description": {"object": "", "section": "", "author": "", "checker": ""},
//     "parameters": {"OuterDiameter": "0.089", ...},
//     "terrain": 1,
//     "slope": 0,
//     "route": "walls"
//   }
//
// (written one key a line). "route" is written only for a pipeline along the walls of
// buildings, and a file without it is one on an open route, so files written before it
// existed read as they did and give their bytes back. The fixed coefficients are not kept: they are
// the program's. A document is read whole and checked whole before anything of it is used, and
// writing a document that was read gives its bytes back.

#include "calc/parameter_set.h"
#include "calc/reference_tables.h"
#include "calc/route.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

class CalculationModel;

// Who and what a calculation is for; free texts, empty until the user fills them in. The sheet
// prints them in its heading and signature lines.
struct CalculationDescription {
    std::string object;  // «Объект»
    std::string section; // «Участок газопровода»
    std::string author;  // «Расчет выполнил»
    std::string checker; // «Проверил»

    bool empty() const {
        return object.empty() && section.empty() && author.empty() && checker.empty();
    }
    friend bool operator==(const CalculationDescription&, const CalculationDescription&) = default;
};

struct DescriptionFieldInfo {
    std::string_view key;     // in the file
    std::string_view caption; // in the dialog and on the sheet
    std::string CalculationDescription::*member;
};

inline constexpr std::array<DescriptionFieldInfo, 4> DescriptionFields{{
    {"object", "Объект", &CalculationDescription::object},
    {"section", "Участок газопровода", &CalculationDescription::section},
    {"author", "Расчет выполнил", &CalculationDescription::author},
    {"checker", "Проверил", &CalculationDescription::checker},
}};

inline constexpr std::string_view CalculationFormatName = "proletnik-calculation";
inline constexpr int CalculationFormatVersion = 1;
inline constexpr std::string_view CalculationFileExtension = ".prl";

struct CalculationDocument {
    // The text of every field the user types into (isUserEditable); the others stay empty.
    std::array<std::string, ParameterCount> texts{};
    int terrain = DefaultTerrainEntry;
    int slope = 0;
    Route route = Route::Open;
    CalculationDescription description;

    friend bool operator==(const CalculationDocument&, const CalculationDocument&) = default;
};

// Why a document was refused, in Russian: where (a key such as "parameters.OuterDiameter", or a
// line and column for broken JSON) and what.
struct DocumentError {
    std::string key; // empty when the problem is not one key's
    int line = 0;    // 1-based; 0 when the problem has no place in the text
    int column = 0;  // 1-based, in characters
    std::string problem; // e.g. "текст «0,089» поле не примет: это не число"

    // "ключ «parameters.OuterDiameter»: …", "строка 3, знак 7: …" or the problem alone.
    std::string message() const;
};

struct DocumentReading {
    std::optional<CalculationDocument> document; // set when the whole document is good
    DocumentError error;                         // otherwise why not
};

// Checks everything: the JSON itself, the format name and version, every key present and none
// unknown or repeated, each parameter text one that its field keeps as typed, each entry index
// within its table. A UTF-8 byte order mark in front is passed over.
DocumentReading readCalculationDocument(std::string_view bytes);

// The document's bytes, one key a line, in the order shown above.
std::string writeCalculationDocument(const CalculationDocument& document);

// Whether a field keeps `text` as typed (a number, or a number not yet finished); the empty
// text and anything a field would undo are refused.
bool fieldKeepsText(std::string_view text);

// What the model holds now, as a document.
CalculationDocument captureCalculation(const CalculationModel& model,
                                       const CalculationDescription& description);

// Sets the model as a user would: the terrain and slope entries chosen (their fills run), then
// every typed text set into its field, in table order. The results are left alone; the caller
// decides what becomes of them. The document must be one readCalculationDocument() gave.
void applyCalculation(CalculationModel& model, const CalculationDocument& document);

} // namespace proletnik
