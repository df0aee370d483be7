#include "document/document_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace proletnik {

namespace {

DocumentWriteError failure(DocumentWriteError::Kind kind, const QString& path, QString reason) {
    return {kind, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), std::move(reason)};
}

// What went wrong in a write, told from the device's error: the system's own text is English.
QString writeReason(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("недостаточно места на диске");
    return QStringLiteral("ошибка записи на диск, файл не записан полностью");
}

} // namespace

QString documentWriteMessage(const DocumentWriteError& error) {
    return QStringLiteral("Не удалось сохранить отчет в файл «%1»: %2")
        .arg(error.path, error.reason);
}

QString FileDocumentWriter::resolvedTarget(const QString& path) {
    QString target = path;
    // A link may lead to a link; a loop of them ends at the limit, where the write then fails.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(target);
        if (!info.isSymbolicLink()) break;
        target = info.symLinkTarget();
    }
    return target;
}

std::optional<DocumentWriteError> FileDocumentWriter::checkTarget(const QString& path) {
    const QFileInfo info(resolvedTarget(path));
    if (!info.exists() || info.isFile()) return std::nullopt;
    return failure(DocumentWriteError::Kind::NotRegularFile, path,
                   info.isDir() ? QStringLiteral("это папка, а не файл")
                                : QStringLiteral("это не обычный файл (устройство, канал или "
                                                 "сокет); он оставлен как есть"));
}

std::optional<DocumentWriteError> FileDocumentWriter::write(const QString& path,
                                                            const QByteArray& bytes) {
    if (auto refusal = checkTarget(path)) return refusal;
    const QString target = resolvedTarget(path);
    const QFileInfo info(target);
    const QFileInfo folder(info.absolutePath());
    using Kind = DocumentWriteError::Kind;
    if (!folder.exists())
        return failure(Kind::Failed, path,
                       QStringLiteral("папка «%1» не существует")
                           .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (!folder.isDir())
        return failure(Kind::Failed, path,
                       QStringLiteral("«%1» — это файл, а не папка")
                           .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (info.exists() && !info.isWritable())
        return failure(Kind::TargetHeld, path,
                       QStringLiteral("файл защищен от записи или открыт другой программой"));

    // Never written in place: a half-written file in place of the last sheet is the one
    // thing this must not leave, and two writers in place would mix their documents.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        if (!folder.isWritable())
            return failure(Kind::Failed, path,
                           QStringLiteral("нет прав на создание файлов в папке «%1»")
                               .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
        return failure(Kind::Failed, path,
                       QStringLiteral("не удалось создать файл (слишком длинное имя или нет "
                                      "доступа)"));
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 taken = writeBytes(file, data, left);
        if (taken <= 0 || taken > left) {
            const QString reason = writeReason(file);
            file.cancelWriting();
            return failure(Kind::Failed, path, reason);
        }
        data += taken;
        left -= taken;
    }
    if (!file.flush()) {
        const QString reason = writeReason(file);
        file.cancelWriting();
        return failure(Kind::Failed, path, reason);
    }
    if (file.size() != bytes.size()) {
        file.cancelWriting();
        return failure(Kind::Failed, path,
                       QStringLiteral("файл записан не полностью, на диске, возможно, нет места"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            return failure(Kind::TargetHeld, path,
                           QStringLiteral("файл открыт другой программой или заблокирован"));
        return failure(Kind::Failed, path, writeReason(file));
    }
    return std::nullopt;
}

qint64 FileDocumentWriter::writeBytes(QIODevice& file, const char* data, qint64 size) {
    return file.write(data, size);
}

DocumentWriter& fileDocumentWriter() {
    static FileDocumentWriter writer;
    return writer;
}

} // namespace proletnik
