// The one reader of the subcommands' inputs: a named file or standard input, read as bytes,
// every failure named, whole inputs bounded.

#include "cli/cli_output.h"
#include "cli/input_file.h"
#include "file_bytes.h"
#include "proletnik_process.h"

#include <QTemporaryDir>

#include <string>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::writeFileIn;

// Bytes that a text-mode read would change or stop at.
const QByteArray awkwardBytes("a\r\nb\rc\n\x1a"
                              "d\0e\xff",
                              12);

TEST(InputFile, AFileIsReadAsItsBytes) {
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("in.bin"), awkwardBytes);
    QByteArray bytes;
    EXPECT_EQ(readWholeInput(path, bytes), std::nullopt);
    EXPECT_EQ(bytes, awkwardBytes);

    // Read in pieces, as batch reads, it is the same; a regular file never waits.
    std::string refusal;
    const auto input = InputFile::open(path, InputFile::Pace::ByLine, refusal);
    ASSERT_TRUE(input) << refusal;
    EXPECT_FALSE(input->interactive());
    QByteArray pieces;
    char piece[5];
    for (std::ptrdiff_t got; (got = input->read(piece, sizeof piece)) > 0;)
        pieces.append(piece, got);
    EXPECT_EQ(pieces, awkwardBytes);
}

TEST(InputFile, WhatCannotBeReadIsNamed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    for (const QString& name : {missing, dir.path()}) {
        QByteArray bytes;
        const auto refusal = readWholeInput(name, bytes);
        ASSERT_TRUE(refusal) << name.toStdString();
        EXPECT_EQ(refusal->rfind("не удалось прочитать " + inQuotes(name.toStdString()) + ": ", 0),
                  0u)
            << *refusal;
    }
}

TEST(InputFile, AWholeInputIsBounded) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("large")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MaximumInputBytes));
    file.close();
    QByteArray bytes;
    EXPECT_EQ(readWholeInput(file.fileName(), bytes), std::nullopt);
    EXPECT_EQ(bytes.size(), MaximumInputBytes);

    ASSERT_TRUE(file.resize(MaximumInputBytes + 1));
    bytes.clear();
    EXPECT_EQ(readWholeInput(file.fileName(), bytes),
              inQuotes(file.fileName().toStdString()) + " больше 64 МиБ");
}

// Standard input is read by every subcommand that takes "-" the same way as a file by name.
TEST(InputFile, StandardInputIsReadAsAFileIs) {
    QTemporaryDir dir;
    const QByteArray sizes = "0.108,0.004\r\n0.159,0.0045\n";
    const QString sizesFile = writeFileIn(dir, QStringLiteral("sizes.csv"), sizes);
    const QByteArray rows = "OuterDiameter;SnowLoad\r\n0.108;1200\r\n";
    const QString rowsFile = writeFileIn(dir, QStringLiteral("rows.csv"), rows);
    const QByteArray formula = "2*%1\r\n";
    const QString formulaFile = writeFileIn(dir, QStringLiteral("formula.txt"), formula);
    const struct {
        QStringList byName;
        QStringList fromInput;
        QByteArray input;
    } cases[] = {
        {{"table", "--sizes", sizesFile, "--format", "csv"},
         {"table", "--sizes", "-", "--format", "csv"},
         sizes},
        {{"batch", rowsFile}, {"batch", "-"}, rows},
        {{"batch", rowsFile}, {"batch"}, rows},
        {{"eval", "--file", formulaFile, "21"}, {"eval", "--file", "-", "21"}, formula},
    };
    for (const auto& c : cases) {
        const auto named = runProletnik(c.byName);
        const auto piped = runProletnik(c.fromInput, c.input);
        const std::string shown = c.fromInput.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(piped.exitCode, 0) << shown << ": " << piped.errText();
        EXPECT_FALSE(piped.out.isEmpty()) << shown;
        EXPECT_EQ(piped.out, named.out) << shown;
        EXPECT_EQ(piped.errText(), "") << shown;
    }
}

// A device that never ends is refused at the bound rather than read until memory runs out.
TEST(InputFile, AnEndlessDeviceIsRefused) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "/dev/zero is a Linux device";
#endif
    const struct {
        const char* words;
        const char* err;
    } cases[] = {
        // The sizes are read a line at a time: a line without an end is refused at its limit.
        {"table --sizes /dev/zero",
         "proletnik table: /dev/zero: строка 1: строка длиннее, чем может быть размер трубы\n"},
        {"eval --file /dev/zero", "proletnik eval: '/dev/zero' больше 64 МиБ\n"},
    };
    for (const auto& c : cases) {
        const auto r = runProletnik(words(c.words));
        EXPECT_EQ(r.exitCode, 2) << c.words;
        EXPECT_EQ(r.errText(), c.err) << c.words;
    }
}

} // namespace
} // namespace proletnik::cli::testing
