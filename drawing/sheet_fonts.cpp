#include "drawing/sheet_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <array>

// Outside any namespace: the resource's registration function is global.
static void initFontResources() {
    Q_INIT_RESOURCE(shipped);
}

namespace proletnik {

namespace {

constexpr std::array fontFiles{"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                               "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};

} // namespace

bool loadSheetFonts() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    static const bool loaded = [] {
        initFontResources();
        bool all = true;
        for (const char* file : fontFiles)
            if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") +
                                                  QLatin1String(file)) < 0)
                all = false;
        return all;
    }();
    return loaded;
}

} // namespace proletnik
