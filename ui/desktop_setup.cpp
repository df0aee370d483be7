#include "ui/desktop_setup.h"

#include "ui/look.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

// Outside any namespace: the macro declares the resource archive's own function.
static void registerResources() {
    Q_INIT_RESOURCE(proletnik);
    Q_INIT_RESOURCE(shipped);
}

namespace proletnik {

namespace {

bool installQtTranslations() {
    if (!QCoreApplication::instance()) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString beside = QCoreApplication::applicationDirPath();
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), beside,
                                  beside + QStringLiteral("/translations")})
        if (translator->load(QStringLiteral("qtbase_ru"), folder))
            return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

bool translationsLoaded = false;

} // namespace

bool qtTranslationsLoaded() {
    return translationsLoaded;
}

void prepareDesktop() {
    // Once, as soon as there is an application to install them in.
    static bool translationsTried = false;
    if (!translationsTried && QCoreApplication::instance()) {
        translationsTried = true;
        translationsLoaded = installQtTranslations();
    }
    static const bool prepared = [] {
        registerResources();
        // The fonts the windows ask for are Windows fonts. Elsewhere take fonts of a
        // similar width, so that the captions fit the boxes they were laid out for.
        QFont::insertSubstitutions(look::sansFamily,
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(look::siteButtonFamily,
                                   {QStringLiteral("Palatino"), QStringLiteral("TeX Gyre Pagella"),
                                    QStringLiteral("P052"), QStringLiteral("URW Palladio L"),
                                    QStringLiteral("DejaVu Serif")});
        return true;
    }();
    (void)prepared;
}

QString resourceText(const QString& name) {
    prepareDesktop();
    QFile file(QStringLiteral(":/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString licenceText() {
    return resourceText(QStringLiteral("Str2")) + QStringLiteral("\r\n\r\n") +
           resourceText(QStringLiteral("THIRD-PARTY"));
}

QStringList resourceLines(const QString& name) {
    return resourceText(name).split(QStringLiteral("\r\n"));
}

QIcon programIcon() {
    prepareDesktop();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon menuPicture() {
    prepareDesktop();
    QIcon picture;
    picture.addFile(QStringLiteral(":/picture.png"), QSize(32, 32));
    picture.addFile(QStringLiteral(":/picture_64.png"), QSize(64, 64));
    return picture;
}

} // namespace proletnik
