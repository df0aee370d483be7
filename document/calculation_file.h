#pragma once

// Calculation files on disk: the document of calc/calculation_document.h read from and written
// to a path. Both front ends go through here, so that a file means the same to each.

#include "calc/calculation_document.h"

#include <QString>

#include <optional>

namespace proletnik {

// Larger than any calculation file by far; a file beyond it is some other document, and is not
// read into memory.
inline constexpr qint64 MaxCalculationFileSize = 1024 * 1024;

struct CalculationFileReading {
    std::optional<CalculationDocument> document; // set when the whole file is good
    QString error; // otherwise a message naming the file, the key and the problem, in Russian
};

CalculationFileReading loadCalculationFile(const QString& path);

// Writes the document in full, or leaves an existing file as it was (through the checked document
// writer). A message naming the file and the reason when it fails; `readOnly`, when given, tells
// whether it failed because the file is read-only, where another name is the way out.
std::optional<QString> saveCalculationFile(const QString& path, const CalculationDocument& document,
                                           bool* readOnly = nullptr);

} // namespace proletnik
