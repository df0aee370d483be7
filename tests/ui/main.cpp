// The widget tests need a QApplication before any widget exists; they run on the
// offscreen platform unless the environment asks for another. Its screen is one of
// tests/ui/screens, named by PROLETNIK_TEST_SCREEN: "desktop" (1920 x 1080, where the
// window always fits) unless told otherwise; "hd@1.5" is the screen "hd" scaled by 1.5 as a
// desktop's display scaling does (QT_SCALE_FACTOR does the same).
#include "drawing/drawing_functions.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// The offscreen platform has no window manager to pass a fixed size, a raise or a
// keyboard grab on to, and says so every time; nothing else is filtered.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support "))) return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QByteArray screen = qgetenv("PROLETNIK_TEST_SCREEN");
        if (screen.isEmpty()) screen = "desktop";
        if (const qsizetype at = screen.indexOf('@'); at >= 0) {
            qputenv("QT_SCALE_FACTOR", screen.mid(at + 1));
            screen.truncate(at);
        }
        // The platform's options are separated by colons, which a drive letter has: name
        // the file relative to the working directory.
        const QString config = QDir::current().relativeFilePath(
            QStringLiteral(PROLETNIK_SOURCE_DIR "/tests/ui/screens/") +
            QString::fromLocal8Bit(screen) + QStringLiteral(".json"));
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    // The desktop draws its sheets' pictures as the program does.
    proletnik::useDrawing(&proletnik::drawingFunctions());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
