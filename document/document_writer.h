#pragma once

// Writing a document file so that the previous one survives any failure: the new bytes go to a
// fresh file beside the target, are checked (every byte written, flushed, the size read back),
// and only then replace the target in one step, with the target's mode, owner and group. A
// target that exists and is not a regular file (a device, a pipe, a socket, a folder, a loop of
// symbolic links) is refused and left alone, and so is a file its owner made read-only; a
// symbolic link is followed to the file it names, which is the one replaced.
//
// The reasons are Russian, for the desktop's box: a user never sees the system's English text.

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace proletnik {

struct DocumentWriteError {
    enum class Kind {
        NotRegularFile, // the target is a device, pipe, socket or folder: nothing was tried
        TargetHeld,     // the new document was written, but the target may not be replaced:
                        // open in another program, locked, or protected against writing
        ReadOnly,       // the target is read-only for its owner: nothing was tried, also where
                        // the process could write it all the same
        Failed,         // anything else: no folder, no space, no permission, a failed write
    };
    Kind kind = Kind::Failed;
    QString path;   // the target's full path, with the platform's separators
    QString reason; // Russian, without the path: "нет места на диске"
};

// The standard form of the message a user sees: «Не удалось сохранить отчет в файл «PATH»: REASON».
QString documentWriteMessage(const DocumentWriteError& error);

// The seam through which documents are written: the program uses FileDocumentWriter, tests put
// in one that fails on demand.
class DocumentWriter {
public:
    virtual ~DocumentWriter() = default;
    // Empty when `bytes` are now the whole content of `path`; otherwise the target is as it was.
    // `path` is relative to the working directory unless absolute.
    virtual std::optional<DocumentWriteError> write(const QString& path,
                                                    const QByteArray& bytes) = 0;
};

class FileDocumentWriter : public DocumentWriter {
public:
    std::optional<DocumentWriteError> write(const QString& path, const QByteArray& bytes) override;

    // The file a write of `path` replaces: `path` itself, or where its symbolic links lead (a
    // link still, when they go round in a loop).
    static QString resolvedTarget(const QString& path);
    static constexpr int MaximumLinkHops = 40;
    // Empty when `path` may be written; the refusal when it exists and is no regular file, or
    // is a loop of symbolic links.
    static std::optional<DocumentWriteError> checkTarget(const QString& path);

protected:
    // The one place the bytes reach the new file, in pieces of at most `size`; answers how many
    // were taken, -1 on an error. A test derives from the writer to fail here on demand.
    virtual qint64 writeBytes(QIODevice& file, const char* data, qint64 size);
};

// The writer the program uses when none is given.
DocumentWriter& fileDocumentWriter();

} // namespace proletnik
