#pragma once

// A main window on its recorders, shown on the offscreen screen, with the small
// helpers the desktop tests share.

#include "recorders.h"

#include "calc/calculation_model.h"
#include "calc/parameter_set.h"
#include "report/report_run.h"
#include "ui/coefficients_page.h"
#include "ui/input_data_page.h"
#include "ui/main_window.h"
#include "ui/parameter_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reports go to a directory of the test's own, never the working directory.
        window->report().setDocumentPath(reportDir.filePath(QStringLiteral("Отчет.doc")));
        window->show();
    }

    proletnik::ParameterEdit* edit(proletnik::Parameter parameter) const {
        const auto& info = proletnik::parameterInfo(parameter);
        return info.page == proletnik::ParameterPage::InputData
                   ? window->inputDataPage()->edit(info.position)
                   : window->coefficientsPage()->edit(info.position);
    }

    // Types as the keyboard would, letters beyond ASCII too (QTest knows only ASCII).
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(widget, QString(c));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }

    // Replaces a field's whole text by typing, as a user who selects all and types.
    void retype(proletnik::Parameter parameter, const QString& text) const {
        proletnik::ParameterEdit* box = edit(parameter);
        box->selectAll();
        type(box, text);
    }

    void chooseTab(int index) const { window->tabBar()->setCurrentIndex(index); }

    int outerHeight() const { return window->frameGeometry().height(); }

    // Lets a growth run to its end, tick by tick, instead of waiting for its timer.
    void finishGrowth() const {
        window->growthTimer().stop();
        while (window->growth().isRunning())
            window->growth().tick();
    }

    QTemporaryDir reportDir;
    DesktopMessageLog messages;
    DesktopRecorder desktop;
    FileRecorder files;
    std::unique_ptr<proletnik::MainWindow> window =
        std::make_unique<proletnik::MainWindow>(&messages, &desktop, &files);
};
