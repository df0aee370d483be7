#include "report/windows1251.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace proletnik {

std::string toWindows1251(std::string_view utf8) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes =
        encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return bytes.toStdString();
}

std::string fromWindows1251(std::string_view windows1251) {
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(
        QByteArrayView(windows1251.data(), static_cast<qsizetype>(windows1251.size())));
    return text.toStdString();
}

} // namespace proletnik
