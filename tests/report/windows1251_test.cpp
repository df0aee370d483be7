// The program's own windows-1251 table against Qt's ICU converter, on every
// byte and on texts with characters the code page lacks.

#include "report/windows1251.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>

using namespace proletnik;

namespace {

// Qt built without ICU (as on Windows) has no windows-1251 converter to
// compare with; everywhere else its absence is a broken test machine.
#define REQUIRE_QT_CONVERTER(converter)                                                            \
    if (!(converter).isValid()) {                                                                  \
        if (qtWithoutIcu) GTEST_SKIP() << "this Qt has no windows-1251 converter";                 \
        FAIL() << "Qt has no windows-1251 converter";                                              \
    }

#ifdef _WIN32
constexpr bool qtWithoutIcu = true;
#else
constexpr bool qtWithoutIcu = false;
#endif

std::string qtDecoded(const std::string& bytes) {
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(QByteArray::fromStdString(bytes))).toStdString();
}

std::string qtEncoded(const std::string& utf8) {
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder.encode(QString::fromStdString(utf8))).toStdString();
}

} // namespace

TEST(Windows1251, EveryByteReadsAsQtReadsIt) {
    REQUIRE_QT_CONVERTER(QStringDecoder("windows-1251"));
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (b == 0x98) {
            // ICU passes it through as the C1 control U+0098; the code page itself
            // has no character there.
            EXPECT_EQ(fromWindows1251(byte), "\xEF\xBF\xBD");
            EXPECT_EQ(qtDecoded(byte), "\xC2\x98");
            continue;
        }
        EXPECT_EQ(fromWindows1251(byte), qtDecoded(byte)) << "byte " << b;
        EXPECT_EQ(toWindows1251(qtDecoded(byte)), byte) << "byte " << b;
    }
}

TEST(Windows1251, TextsConvertAsWithQt) {
    REQUIRE_QT_CONVERTER(QStringEncoder("windows-1251"));
    const char* const texts[] = {
        "Расчитать пролёт: Ёё №5 «димаетр» — 0,5 € ™",
        "",
        "plain ASCII\r\n\t~",
        "日本 \xF0\x9F\x98\x80 \xC4\x80", // characters the code page lacks
        "a\xFF"
        "b\xC3("
        "c\xE2\x82"
        "d\xF0\x9F\x98"
        "e\xED\xA0\x80"
        "f\xC0\x80", // not UTF-8
    };
    for (const char* text : texts) {
        EXPECT_EQ(toWindows1251(text), qtEncoded(text)) << text;
        EXPECT_EQ(fromWindows1251(toWindows1251(text)), qtDecoded(qtEncoded(text))) << text;
    }
}

TEST(Windows1251, TheCharacterlessByteAndTheSubstitute) {
    EXPECT_EQ(fromWindows1251("\x98"), "\xEF\xBF\xBD");
    EXPECT_EQ(toWindows1251("\xC2\x98"), "\x1A"); // U+0098 is no character of the page
    EXPECT_EQ(toWindows1251("\xEF\xBF\xBD"), "\x1A");
    EXPECT_EQ(toWindows1251("Пролетник"), "\xCF\xF0\xEE\xEB\xE5\xF2\xED\xE8\xEA");
    EXPECT_EQ(fromWindows1251(std::string("\0\xA8\xB8", 3)), std::string("\0Ёё", 5));
}
