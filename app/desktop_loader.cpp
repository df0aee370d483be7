#include "app/desktop_loader.h"

#include "cli/cli_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace proletnik {

namespace {

// Where the module is: beside the executable (the build tree, the Windows folder), or in the
// folder the package installs it in. The executable's folder is known only to an application
// object, so one lives for as long as it takes to ask; the module makes its own.
QStringList modulePlaces(char* program) {
    int count = 1;
    char* arguments[] = {program, nullptr};
    const QCoreApplication probe(count, arguments);
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(PROLETNIK_DESKTOP_MODULE);
    QStringList places{folder.filePath(name)};
    const QString installed =
        QDir::cleanPath(folder.filePath(QStringLiteral(PROLETNIK_DESKTOP_FOLDER "/") + name));
    if (!places.contains(installed)) places.append(installed);
    return places;
}

} // namespace

int runDesktopModule(int argc, char** argv) {
    using Entry = int (*)(int, char**);
    QString reasons;
    for (const QString& place : modulePlaces(argv[0])) {
        QLibrary module(place);
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("proletnikDesktopMain")))
            return entry(argc, argv);
        reasons += QStringLiteral("\n  ") + module.errorString();
    }
    cli::writeError("proletnik: не загружается графическая часть программы (окно и рисование "
                    "PDF и графиков), " PROLETNIK_DESKTOP_MODULE ":" +
                    reasons.toStdString() + "\n");
    return 1;
}

} // namespace proletnik
