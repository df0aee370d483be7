#pragma once

// The program's own file writer, made to fail on demand at the point where bytes reach the
// new file: everything else (the checks, the replacement, the clean-up) is the real thing.

#include "document/document_writer.h"

#include <QIODevice>

#include <limits>

namespace proletnik::testing {

class FailingDocumentWriter : public FileDocumentWriter {
public:
    // The write fails once this many bytes of a document have been taken; never when negative.
    qint64 failAfter = -1;
    // Takes at most this many bytes per call, so that a failure can fall inside a document.
    qint64 piece = std::numeric_limits<qint64>::max();
    int writes = 0; // documents begun

    std::optional<DocumentWriteError> write(const QString& path, const QByteArray& bytes) override {
        ++writes;
        taken_ = 0;
        return FileDocumentWriter::write(path, bytes);
    }

protected:
    qint64 writeBytes(QIODevice& file, const char* data, qint64 size) override {
        if (failAfter >= 0 && taken_ >= failAfter) return -1;
        qint64 now = std::min(size, piece);
        if (failAfter >= 0) now = std::min(now, failAfter - taken_);
        const qint64 written = FileDocumentWriter::writeBytes(file, data, now);
        if (written > 0) taken_ += written;
        return written;
    }

private:
    qint64 taken_ = 0;
};

} // namespace proletnik::testing
