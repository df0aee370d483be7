#include "document/document_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// The system's own reason for a failed call, in the user's words: each reason its own text, so
// that a name too long is never reported as a file held by another program.
struct SystemReason {
    long code;
    const char* reason;
};

#ifdef Q_OS_WIN
constexpr SystemReason systemReasons[] = {
    {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя файла или пути"},
    {ERROR_INVALID_NAME, "такое имя файла недопустимо"},
    {ERROR_DISK_FULL, "на диске нет места"},
    {ERROR_HANDLE_DISK_FULL, "на диске нет места"},
    {ERROR_WRITE_PROTECT, "диск защищён от записи"},
    {ERROR_ACCESS_DENIED, "нет доступа"},
    {ERROR_PATH_NOT_FOUND, "папки по этому пути нет"},
    {ERROR_SHARING_VIOLATION, "файл открыт другой программой или заблокирован"},
    {ERROR_LOCK_VIOLATION, "файл открыт другой программой или заблокирован"},
};
long lastSystemError() {
    return static_cast<long>(GetLastError());
}
#else
constexpr SystemReason systemReasons[] = {
    {ENAMETOOLONG, "слишком длинное имя файла или пути"},
    {ENOSPC, "на диске нет места или не осталось записей для новых файлов"},
#ifdef EDQUOT
    {EDQUOT, "исчерпана дисковая квота"},
#endif
    {EROFS, "файловая система доступна только для чтения"},
    {EACCES, "нет доступа"},
    {EPERM, "операция не разрешена"},
    {ENOENT, "в этой папке файл создать нельзя"},
    {ENOTDIR, "часть пути — файл, а не папка"},
#ifdef ELOOP
    {ELOOP, "символические ссылки в пути замыкаются в круг"},
#endif
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {EIO, "ошибка ввода-вывода на диске"},
    {EBUSY, "файл занят другой программой"},
#ifdef ETXTBSY
    {ETXTBSY, "файл занят другой программой"},
#endif
};
long lastSystemError() {
    return errno;
}
#endif

// The reason for the error the system reported last, or empty when it is none of the table's.
QString lastSystemReason() {
    const long code = lastSystemError();
    for (const SystemReason& known : systemReasons)
        if (known.code == code) return QString::fromUtf8(known.reason);
    return {};
}

// The new file takes the place of the old one with the old one's mode and, where the process
// may give them, its owner and group: a sheet an administrator rewrites stays its owner's.
void keepOwnerAndMode(QSaveFile& file, const QString& target) {
#ifdef Q_OS_UNIX
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0) return;
    const int handle = file.handle();
    if (handle < 0) return;
    if (::fchown(handle, old.st_uid, old.st_gid) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), old.st_gid); // the group alone, if that
    (void)::fchmod(handle, old.st_mode & 07777);
#else
    // The file's attributes other than read-only, which was refused before, carry no wish.
    (void)file;
    (void)target;
#endif
}

} // namespace

QString documentWriteMessage(const DocumentWriteError& error) {
    return QStringLiteral("Не удалось сохранить отчет в файл «%1»: %2")
        .arg(error.path, error.reason);
}

QString FileDocumentWriter::resolvedTarget(const QString& path) {
    QString target = path;
    // A link may lead to a link; a loop of them ends at the limit, still on a link, which
    // checkTarget() refuses.
    for (int hop = 0; hop < MaximumLinkHops; ++hop) {
        const QFileInfo info(target);
        if (!info.isSymbolicLink()) break;
        target = info.symLinkTarget();
    }
    return target;
}

std::optional<DocumentWriteError> FileDocumentWriter::checkTarget(const QString& path) {
    const QFileInfo info(resolvedTarget(path));
    if (info.isSymbolicLink())
        return failure(DocumentWriteError::Kind::NotRegularFile, path,
                       QStringLiteral("символические ссылки замыкаются в круг и ни к какому "
                                      "файлу не ведут; они оставлены как есть"));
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
    // A file its owner made read-only is kept so also for an administrator, whom the system
    // itself would let write: the owner meant it not to change.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return failure(Kind::ReadOnly, path,
                       QStringLiteral("файл только для чтения: снимите этот признак или "
                                      "сохраните под другим именем"));
    if (info.exists() && !info.isWritable())
        return failure(Kind::TargetHeld, path,
                       QStringLiteral("файл защищен от записи или открыт другой программой"));

    // Never written in place: a half-written file in place of the last sheet is the one
    // thing this must not leave, and two writers in place would mix their documents.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        // Read at once: the checks below are system calls of their own.
        const QString reason = lastSystemReason();
        if (!reason.isEmpty()) return failure(Kind::Failed, path, reason);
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
    if (info.exists()) keepOwnerAndMode(file, target);
    if (!file.commit()) {
        const QString reason = lastSystemReason();
        const QString held = QStringLiteral("файл открыт другой программой или заблокирован");
        if (file.error() == QFileDevice::RenameError && (reason.isEmpty() || reason == held))
            return failure(Kind::TargetHeld, path, held);
        return failure(Kind::Failed, path, reason.isEmpty() ? writeReason(file) : reason);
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
