// Qt's own texts in the program's language: the file dialogs and the standard buttons.

#include "recorders.h"

#include "ui/desktop_setup.h"
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace proletnik;

TEST(QtTranslations, FileDialogsAndStandardButtonsSpeakRussian) {
    DesktopMessageLog messages;
    DesktopRecorder desktop;
    MainWindow window(&messages, &desktop);
    ASSERT_TRUE(qtTranslationsLoaded())
        << "qtbase_ru.qm neither in Qt's translations folder nor beside the program";

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");

    // Qt's own file dialog, as the offscreen platform and desktops without a native one show it.
    QFileDialog dialog(&window, QStringLiteral("Открыть расчёт"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Перейти к:"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("&Имя файла:"))) << labels.join('|').toStdString();
}
