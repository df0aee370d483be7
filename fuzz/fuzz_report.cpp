// Any template with any value texts through a whole report run: the run ends within its 120
// ticks, reports progress 0 to 29 once each, writes the document once, and the document keeps
// its form: lines ended by CR LF, then one more CR LF, no CR without its LF. Then the same run
// once more through a file that fails after some bytes (chosen from the input): a failure is
// one message, the previous file stays byte for byte, nothing is opened and nothing is left
// beside it; a failure point past the document's end writes the document.
//
// Input: the template (windows-1251 bytes), then the value texts of inputs 0, 1, ... (UTF-8),
// all separated by NUL bytes; inputs without a text have no value. A value text is cut at its
// second "[": the program's values are numbers, dates and list entries without any, and a value
// holding two placeholders of later inputs doubles the document at each of them, which the
// replacement rule asks for and no memory limit survives.

#include "eval/message_sink.h"
#include "report/report_run.h"
#include "report/report_template.h"
#include "tests/report/failing_document_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace proletnik;

[[noreturn]] void fault(const char* what, const std::string& document) {
    std::fprintf(stderr, "report: %s; the document has %zu bytes\n", what, document.size());
    std::abort();
}

class Recorder : public MessageSink {
public:
    void showMessage(const std::string& text, const std::string&, MessageIcon) override {
        messages.push_back(text);
    }
    std::vector<std::string> messages;
};

// The template's bytes as the document shows them when no placeholder is replaced: every CR
// becomes CR LF (keeping an LF that follows it), a last line without its end gets one, and the
// document ends with one more CR LF.
std::string untouchedDocument(std::string_view templateText) {
    std::string out;
    for (std::size_t i = 0; i < templateText.size(); ++i) {
        out += templateText[i];
        if (templateText[i] != '\r') continue;
        out += '\n';
        if (i + 1 < templateText.size() && templateText[i + 1] == '\n') ++i;
    }
    if (!out.empty() && !out.ends_with("\r\n")) out += "\r\n";
    return out + "\r\n";
}

const QString& documentPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nul = input.find('\0', from);
        parts.push_back(input.substr(from, nul == std::string_view::npos ? nul : nul - from));
        if (nul == std::string_view::npos || parts.size() > ReportValueCount) break;
        from = nul + 1;
    }
    const std::string_view templateText = parts[0];
    ReportValues values{};
    for (std::size_t i = 1; i < parts.size() && i <= ReportValueCount; ++i) {
        std::string_view value = parts[i];
        const std::size_t firstBracket = value.find('[');
        if (firstBracket != std::string_view::npos)
            value = value.substr(0, value.find('[', firstBracket + 1));
        values[i - 1] = std::string(value);
    }

    QFile::remove(documentPath());
    Recorder messages;
    std::vector<int> progress;
    int opened = 0;
    ReportRun::Hooks hooks;
    hooks.values = [&] { return values; };
    hooks.progress = [&](int i) { progress.push_back(i); };
    hooks.openDocument = [&](const QString&) { ++opened; };
    hooks.messages = &messages;
    ReportRun run(ReportTemplate::fromText(templateText), documentPath(), hooks);
    run.print();
    int ticks = 0;
    while (run.isRunning() && ticks < 1000) {
        run.tick();
        ++ticks;
    }
    if (run.isRunning() || ticks != ReportRun::TicksPerPhase * ReportRun::PhaseCount)
        fault("the run did not end after 120 ticks", {});
    if (!messages.messages.empty()) fault(messages.messages[0].c_str(), {});

    QFile file(documentPath());
    if (!file.open(QIODevice::ReadOnly)) fault("no document", {});
    const std::string document = file.readAll().toStdString();
    if (opened != 1) fault("the document was not opened exactly once", document);
    if (progress.size() != static_cast<std::size_t>(ReportRun::TicksPerPhase))
        fault("not thirty progress values", document);
    for (std::size_t i = 0; i < progress.size(); ++i)
        if (progress[i] != static_cast<int>(i)) fault("progress out of order", document);

    if (!document.ends_with("\r\n")) fault("no final CR LF", document);
    const std::string_view lines(document.data(), document.size() - 2);
    if (!lines.empty() && !lines.ends_with("\r\n")) fault("the last line has no CR LF", document);
    for (std::size_t i = 0; i < document.size(); ++i)
        if (document[i] == '\r' && (i + 1 == document.size() || document[i + 1] != '\n'))
            fault("a CR without its LF", document);

    // Without a "[" in the template no placeholder can be found, whatever the values hold.
    if (templateText.find('[') == std::string_view::npos &&
        document != untouchedDocument(templateText))
        fault("a template without placeholders came out changed", document);

    // Again, through a file that fails.
    const std::string previous = "the previous sheet\r\n";
    {
        QFile old(documentPath());
        if (!old.open(QIODevice::WriteOnly) ||
            old.write(previous.data(), static_cast<qint64>(previous.size())) !=
                static_cast<qint64>(previous.size()))
            fault("the previous sheet cannot be written", {});
    }
    std::uint64_t mix = 0;
    for (const char c : input)
        mix = mix * 131 + static_cast<unsigned char>(c);
    testing::FailingDocumentWriter failing;
    failing.failAfter = static_cast<qint64>(mix % (document.size() + 2));
    failing.piece = static_cast<qint64>(mix % 4093 + 1);
    hooks.writer = &failing;
    opened = 0;
    messages.messages.clear();
    ReportRun again(ReportTemplate::fromText(templateText), documentPath(), hooks);
    again.print();
    for (ticks = 0; again.isRunning() && ticks < 1000; ++ticks)
        again.tick();
    QFile after(documentPath());
    if (!after.open(QIODevice::ReadOnly)) fault("no file after a failed write", {});
    const std::string now = after.readAll().toStdString();
    const bool fails = failing.failAfter < static_cast<qint64>(document.size());
    if (fails) {
        if (messages.messages.size() != 1) fault("a failed write is not one message", now);
        if (now != previous) fault("a failed write changed the previous sheet", now);
        if (opened != 0) fault("a document that failed was opened", now);
    } else {
        if (!messages.messages.empty()) fault("a whole write gave a message", now);
        if (now != document) fault("a whole write did not give the document", now);
        if (opened != 1) fault("the document was not opened exactly once", now);
    }
    if (QDir(QFileInfo(documentPath()).absolutePath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
            .size() != 1)
        fault("something was left beside the sheet", now);
    return 0;
}
