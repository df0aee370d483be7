#include "document/calculation_file.h"

#include "document/document_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace proletnik {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось открыть расчёт «%1»: %2").arg(shown(path), reason);
}

} // namespace

CalculationFileReading loadCalculationFile(const QString& path) {
    CalculationFileReading reading;
    const QFileInfo info(path);
    if (!info.exists()) {
        reading.error = cannotOpen(path, QStringLiteral("такого файла нет"));
        return reading;
    }
    if (!info.isFile()) {
        reading.error = cannotOpen(path, info.isDir() ? QStringLiteral("это папка, а не файл")
                                                      : QStringLiteral("это не обычный файл"));
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = cannotOpen(path, QStringLiteral("файл не читается (нет доступа?)"));
        return reading;
    }
    // One byte more than allowed tells a file that is too large without reading all of it.
    const QByteArray bytes = file.read(MaxCalculationFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.error = cannotOpen(path, QStringLiteral("ошибка чтения файла"));
        return reading;
    }
    if (bytes.size() > MaxCalculationFileSize) {
        reading.error = cannotOpen(path, QStringLiteral("файл больше 1 МиБ, это не файл расчёта"));
        return reading;
    }
    DocumentReading document =
        readCalculationDocument(std::string_view(bytes.constData(), bytes.size()));
    if (!document.document) {
        reading.error = cannotOpen(path, QString::fromStdString(document.error.message()));
        return reading;
    }
    reading.document = std::move(document.document);
    return reading;
}

std::optional<QString> saveCalculationFile(const QString& path, const CalculationDocument& document,
                                           bool* readOnly) {
    const std::string bytes = writeCalculationDocument(document);
    const auto error = fileDocumentWriter().write(
        path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (readOnly) *readOnly = error && error->kind == DocumentWriteError::Kind::ReadOnly;
    if (error)
        return QStringLiteral("Не удалось сохранить расчёт в файл «%1»: %2")
            .arg(error->path, error->reason);
    return std::nullopt;
}

} // namespace proletnik
