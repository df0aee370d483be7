// The batch in-process, between a source and an output of the test's own: rows leave as their
// records arrive, a failing output stops the reading, and the JSON array is laid out exactly as
// a whole array of the same rows.

#include "cli/batch_stream.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace proletnik::cli {
namespace {

class MemoryOutput : public OutputStream {
public:
    std::string text;
    std::size_t writes = 0;
    std::size_t failAfterWrites = static_cast<std::size_t>(-1);
    bool write(std::string_view bytes) override {
        if (writes++ >= failAfterWrites) return false;
        text.append(bytes);
        return true;
    }
    bool flush() override { return writes <= failAfterWrites; }
    std::size_t lines() const {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
};

// Hands the input over a line at a time, as a pipe from a slow writer would, and notes how
// many output lines had left before each line was handed over.
class LineByLine : public ByteSource {
public:
    LineByLine(std::vector<std::string> lines, const MemoryOutput& output)
        : lines_(std::move(lines)), output_(output) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override {
        outputLinesBeforeRead.push_back(output_.lines());
        if (next_ == lines_.size()) return 0;
        const std::string& line = lines_[next_++];
        const std::size_t n = std::min(size, line.size());
        std::memcpy(buffer, line.data(), n);
        return static_cast<std::ptrdiff_t>(n);
    }
    bool interactive() const override { return true; }
    std::vector<std::size_t> outputLinesBeforeRead;
    std::size_t linesRead() const { return next_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    const MemoryOutput& output_;
};

int run(ByteSource& input, OutputStream& output, BatchFormat format,
        std::string* errors = nullptr) {
    std::string sink;
    return runBatchStream(
        {input, output, [&](std::string_view e) { (errors ? *errors : sink).append(e); }}, format);
}

TEST(BatchStream, EachRowLeavesBeforeTheNextRecordIsRead) {
    MemoryOutput output;
    LineByLine input({"OuterDiameter\n", "0.1\n", "0.2\n", "0.3\n"}, output);
    EXPECT_EQ(run(input, output, BatchFormat::Csv), 0);
    // Before the read that brings line k + 1, the header and the rows of lines 2 to k are out.
    EXPECT_EQ(input.outputLinesBeforeRead, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(output.lines(), 4u);
}

TEST(BatchStream, AFailingOutputStopsTheReading) {
    std::vector<std::string> lines{"OuterDiameter\n"};
    for (int i = 0; i < 100; ++i)
        lines.push_back("0.1\n");
    for (const BatchFormat format : {BatchFormat::Csv, BatchFormat::Json}) {
        MemoryOutput output;
        output.failAfterWrites = 3;
        LineByLine input(lines, output);
        EXPECT_EQ(run(input, output, format), 1);
        EXPECT_LE(input.linesRead(), 5u) << "the rest of the input is left unread";
    }
}

// The streamed array is the one QJsonDocument writes for the same rows, byte for byte, with
// no rows and with several.
TEST(BatchStream, TheJsonArrayIsLaidOutAsAWholeArray) {
    const char* inputs[] = {
        "OuterDiameter\n",
        "OuterDiameter;terrain\n0.1;1\n\"x\ty\";2\n;\n0.2;9\n",
        "OuterDiameter\n\"open\n",
        "wallThickness;OuterDiameter;Terrain\n\"0,1 \xc3\xa9\\\";\"\xff\x01\";1\n",
    };
    for (const char* text : inputs) {
        SCOPED_TRACE(text);
        TextSource input(text);
        MemoryOutput output;
        run(input, output, BatchFormat::Json);
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(output.text), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << output.text;
        EXPECT_EQ(document.toJson(QJsonDocument::Indented).toStdString(), output.text);
    }
}

} // namespace
} // namespace proletnik::cli
