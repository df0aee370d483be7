#include "report/report_run.h"

#include "eval/message_sink.h"
#include "report/sheet_description.h"
#include "report/text_lines.h"
#include "report/windows1251.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace proletnik {

namespace {

// Writes the document in full or not at all; the reason when it fails.
std::optional<QString> writeDocument(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    // A file that may be written in a directory that may not: write in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

} // namespace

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
        placeholderTexts_.push_back("[" + std::to_string(step_ + 1) + "]");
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

void ReportRun::writeAndOpen() {
    const std::string document = joinLines(workingText_) + "\r\n";
    if (const auto reason = writeDocument(documentPath_, document)) {
        if (hooks_.messages) {
            const QString text = QStringLiteral("Не удалось сохранить отчет в файл «%1»: %2")
                                     .arg(QDir::toNativeSeparators(documentPath_), *reason);
            hooks_.messages->showMessage(text.toStdString(), "ОШИБКА!!!", MessageIcon::None);
        }
        return;
    }
    if (hooks_.openDocument) hooks_.openDocument(QFileInfo(documentPath_).absoluteFilePath());
}

} // namespace proletnik
