#include "report/report_run.h"

#include "eval/message_sink.h"
#include "report/sheet_description.h"
#include "report/sheet_place.h"
#include "report/text_lines.h"
#include "report/windows1251.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace proletnik {

ReportRun::ReportRun(ReportTemplate reportTemplate, QString documentPath, Hooks hooks)
    : template_(std::move(reportTemplate)), documentPath_(std::move(documentPath)),
      hooks_(std::move(hooks)) {}

QString ReportRun::defaultDocumentPath() {
    return QStringLiteral("Отчет.doc");
}

void ReportRun::print() {
    ++generation_;
    values_ = {};
    valueTexts_.clear();
    placeholderTexts_.clear();
    workingText_ = template_.lines();
    phase_ = 0;
    step_ = 0;
    running_ = true;
}

void ReportRun::tick() {
    if (!running_ || inStep_) return;
    inStep_ = true;
    stepGeneration_ = generation_;
    switch (phase_) {
    case 0:
        collectValue(step_);
        break;
    case 1:
        // Appended piece by piece: "[" + std::string trips GCC 12's -Wrestrict at -O3.
        placeholderTexts_.emplace_back("[").append(std::to_string(step_ + 1)).append("]");
        break;
    case 2:
        replaceStep(step_);
        break;
    default:
        break;
    }
    inStep_ = false;
    if (restartedDuringStep()) return; // the new run begins with its own first tick
    if (++step_ < TicksPerPhase) return;
    step_ = 0;
    if (++phase_ == PhaseCount) {
        phase_ = 0;
        running_ = false;
    }
}

void ReportRun::collectValue(int index) {
    if (index == 0) {
        if (hooks_.values) values_ = hooks_.values();
        fillDescription(workingText_,
                        hooks_.description ? hooks_.description() : CalculationDescription{});
    }
    const auto& value = values_[static_cast<std::size_t>(index)];
    valueTexts_.push_back(value ? toWindows1251(*value) : std::to_string(index));
}

void ReportRun::replaceStep(int index) {
    const auto i = static_cast<std::size_t>(index);
    std::string text = joinLines(workingText_);
    if (!text.empty()) {
        replaceAll(text, placeholderTexts_[i], valueTexts_[i]);
        workingText_ = splitLines(text);
    }
    if (hooks_.progress) hooks_.progress(index);
    if (index == TicksPerPhase - 1 && !restartedDuringStep()) writeAndOpen();
}

std::optional<DocumentWriteError> ReportRun::write(const QString& path,
                                                   const QByteArray& bytes) const {
    DocumentWriter& writer = hooks_.writer ? *hooks_.writer : fileDocumentWriter();
    return writer.write(path, bytes);
}

void ReportRun::writeAndOpen() {
    const std::string document = joinLines(workingText_) + "\r\n";
    QByteArray bytes(document.data(), static_cast<qsizetype>(document.size()));
    if (hooks_.format == ReportFormat::Pdf) {
        const auto pdf = hooks_.renderPdf ? hooks_.renderPdf(document) : std::nullopt;
        if (!pdf) {
            if (hooks_.messages)
                hooks_.messages->showMessage(
                    QStringLiteral("Не удалось построить расчётный лист в PDF для файла «%1»")
                        .arg(QDir::toNativeSeparators(QFileInfo(documentPath_).absoluteFilePath()))
                        .toStdString(),
                    "ОШИБКА!!!", MessageIcon::None);
            return;
        }
        bytes = *pdf;
    }
    if (hooks_.openedOnDesktop) {
        writeAndOpenOnDesktop(bytes);
        return;
    }
    if (const auto error = write(documentPath_, bytes)) {
        if (hooks_.writeFailed) hooks_.writeFailed(*error);
        if (hooks_.messages)
            hooks_.messages->showMessage(documentWriteMessage(*error).toStdString(), "ОШИБКА!!!",
                                         MessageIcon::None);
        return;
    }
    if (hooks_.openDocument) hooks_.openDocument(QFileInfo(documentPath_).absoluteFilePath());
}

void ReportRun::writeAndOpenOnDesktop(const QByteArray& document) {
    using Kind = DocumentWriteError::Kind;
    for (;;) {
        const QString usual = QFileInfo(documentPath_).absoluteFilePath();
        std::optional<DocumentWriteError> error;
        if (!isOpenInEditor(usual)) {
            error = write(usual, document);
            if (!error) {
                if (hooks_.openDocument) hooks_.openDocument(usual);
                return;
            }
        }
        // Open in an editor, held by another program or no file at all: the document stays
        // as it is and the sheet takes a name of its own beside it. A failure of another kind
        // is the folder's, which no other name there mends.
        if (!error || error->kind != Kind::Failed) {
            const QString numbered = nextFreeSheetPath(usual);
            if (numbered.isEmpty()) {
                error = DocumentWriteError{
                    Kind::Failed, QDir::toNativeSeparators(usual),
                    QStringLiteral("заняты все имена до «%1 (1000).%2»")
                        .arg(QFileInfo(usual).completeBaseName(), QFileInfo(usual).suffix())};
            } else {
                error = write(numbered, document);
                if (!error) {
                    if (hooks_.openDocument) hooks_.openDocument(numbered);
                    return;
                }
            }
        }
        if (hooks_.writeFailed) hooks_.writeFailed(*error);
        if (!hooks_.messages) return;
        const QString text = documentWriteMessage(*error) +
                             QStringLiteral("\r\nВыберите другую папку для расчётного листа.");
        const QString folder = QDir::toNativeSeparators(QFileInfo(usual).absolutePath());
        std::optional<std::string> chosen;
        if (hooks_.offerFolder)
            chosen = hooks_.offerFolder(text.toStdString(), "ОШИБКА!!!", folder.toStdString());
        else
            hooks_.messages->showMessage(text.toStdString(), "ОШИБКА!!!", MessageIcon::None);
        // A print while the box was open starts over and writes its own document.
        if (!chosen || restartedDuringStep()) return;
        documentPath_ =
            QDir(QString::fromStdString(*chosen)).filePath(QFileInfo(documentPath_).fileName());
    }
}

} // namespace proletnik
