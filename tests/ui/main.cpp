// The widget tests need a QApplication before any widget exists; they run on the
// offscreen platform unless the environment asks for another.
#include <QApplication>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
