#pragma once

// One report: the template filled with the value texts, written to the
// document file and handed to the desktop. The work is spread over 120 ticks
// in four phases of 30 (collect values, form placeholders, replace, idle) so
// that the window stays usable; the program calls tick() from a 1 ms timer
// (ReportSequencer), tests and the command line call it directly.

#include "calc/calculation_document.h"
#include "document/document_writer.h"
#include "report/report_template.h"
#include "report/report_values.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace proletnik {

class DocumentWriter;
class MessageSink;

// The file a run writes: the Word-compatible HTML sheet, or the same sheet laid out as PDF.
enum class ReportFormat { Doc, Pdf };

class ReportRun {
public:
    static constexpr int TicksPerPhase = 30;
    static constexpr int PhaseCount = 4;

    struct Hooks {
        // The value inputs, read once when the run begins collecting, so that
        // the values of one document always belong together.
        std::function<ReportValues()> values;
        // Who and what the calculation is for, read with the values; empty without it.
        std::function<CalculationDescription()> description;
        // 0 to 29, once per tick of the replacement phase.
        std::function<void(int)> progress;
        // The written document, to be opened with the desktop's default
        // handler. Not called when the file could not be written.
        std::function<void(const QString& absolutePath)> openDocument;
        // Where the failure to write the document is shown.
        MessageSink* messages = nullptr;
        // On the desktop, the box that says why the document cannot go to its folder and
        // offers another (ui/desktop_message_sink.h): the chosen folder, or none. Without it
        // the reason is shown in `messages`.
        std::function<std::optional<std::string>(
            const std::string& text, const std::string& caption, const std::string& startFolder)>
            offerFolder;
        // How the document reaches its file; the file system when none is given.
        DocumentWriter* writer = nullptr;
        // Told of a failed write as well as the message, for a caller that must tell a
        // refused target from other failures.
        std::function<void(const DocumentWriteError&)> writeFailed;
        ReportFormat format = ReportFormat::Doc;
        // Lays out the filled sheet (windows-1251) as PDF, or none when it cannot: the PDF
        // is drawn with QtGui (drawing/pdf_sheet.h, renderSheetPdf), which only a program that
        // draws loads. Needed for ReportFormat::Pdf; without it the run says it cannot draw.
        std::function<std::optional<QByteArray>(std::string_view windows1251Document)> renderPdf;
        // The document is opened on the desktop for someone to read. Then a document an
        // editor has open, or one that cannot be replaced (held by another program, no
        // regular file), is left alone and the sheet goes to the next free "Отчет (N).doc"
        // beside it; when the folder takes no file, the box offers to choose another
        // folder, where this and later documents go.
        bool openedOnDesktop = false;
    };

    // `documentPath` is relative to the working directory unless absolute.
    ReportRun(ReportTemplate reportTemplate, QString documentPath, Hooks hooks);

    // "Отчет.doc", in the working directory.
    static QString defaultDocumentPath();

    // Starts a run; a run in progress starts again from the beginning.
    void print();
    // One step of the run; nothing when no run is in progress or when a step
    // is still running (a modal box inside a step dispatches timer ticks).
    void tick();

    bool isRunning() const { return running_; }
    int phase() const { return phase_; }
    const QString& documentPath() const { return documentPath_; }
    // Where the next document goes (tests keep it out of the working directory).
    void setDocumentPath(QString path) { documentPath_ = std::move(path); }
    // Replaces the writer (tests fail writes on demand through it); none: the file system.
    void setWriter(DocumentWriter* writer) { hooks_.writer = writer; }

private:
    void collectValue(int index);
    void replaceStep(int index);
    void writeAndOpen();
    void writeAndOpenOnDesktop(const QByteArray& document);
    std::optional<DocumentWriteError> write(const QString& path, const QByteArray& bytes) const;
    bool restartedDuringStep() const { return stepGeneration_ != generation_; }

    ReportTemplate template_;
    QString documentPath_;
    Hooks hooks_;

    bool running_ = false;
    bool inStep_ = false;
    unsigned generation_ = 0; // bumped by print(), so a step knows it was restarted
    unsigned stepGeneration_ = 0;
    int phase_ = 0;
    int step_ = 0; // 0 to 29 within the phase

    ReportValues values_;
    std::vector<std::string> valueTexts_;
    std::vector<std::string> placeholderTexts_;
    std::vector<std::string> workingText_;
};

} // namespace proletnik
