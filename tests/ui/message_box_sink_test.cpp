// The real boxes behind the message seam, answered as a user would.

#include "ui/message_box_sink.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace proletnik;

namespace {

// Runs `answer` on the next modal window of type W, once it is open. A window that does not
// come within ten seconds fails the test, and whatever modal window is open then is closed, so
// that the box's own loop ends.
template <typename W> void whenOpen(std::function<void(W*)> answer) {
    auto* poll = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, polls, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* window = qobject_cast<W*>(modal)) {
            poll->stop();
            poll->deleteLater();
            answer(window);
        } else if (++*polls == 2000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no " << W::staticMetaObject.className() << " opened";
            if (modal) modal->close();
        }
    });
    poll->start(5);
}

QPushButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

TEST(MessageBoxSink, TheFolderOfferCanBeDeclined) {
    MessageBoxSink sink;
    QString shownText, shownCaption;
    int buttons = 0;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        shownCaption = box->windowTitle();
        buttons = static_cast<int>(box->buttons().size());
        ASSERT_NE(buttonNamed(box, QStringLiteral("Выбрать папку…")), nullptr);
        QPushButton* cancel = buttonNamed(box, QStringLiteral("Отмена"));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    EXPECT_EQ(sink.offerFolder("первая строка\r\nвторая", "ОШИБКА!!!", "/"), std::nullopt);
    EXPECT_EQ(shownText, QStringLiteral("первая строка\nвторая"));
    EXPECT_EQ(shownCaption, QStringLiteral("ОШИБКА!!!"));
    EXPECT_EQ(buttons, 2);
}

TEST(MessageBoxSink, TheFolderOfferOpensAFolderDialog) {
    // Elsewhere the dialog may be the system's own, which no widget test can answer.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the folder dialog is answered on the offscreen platform only";
    MessageBoxSink sink;
    QTemporaryDir start, chosen;
    QString dialogStart;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        buttonNamed(box, QStringLiteral("Выбрать папку…"))->click();
        whenOpen<QFileDialog>([&](QFileDialog* dialog) {
            dialogStart = dialog->directory().absolutePath();
            dialog->setDirectory(chosen.path());
            dialog->selectFile(chosen.path());
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
        });
    });
    const auto folder = sink.offerFolder("текст", "ОШИБКА!!!", start.path().toStdString());
    EXPECT_EQ(dialogStart, QDir(start.path()).absolutePath());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(QDir(QString::fromStdString(*folder)).absolutePath(),
              QDir(chosen.path()).absolutePath());
}

// A question with three answers: Enter gives the first, Esc the last, a click the one clicked.
TEST(MessageBoxSink, AQuestionAnswersWithTheButtonChosen) {
    const std::vector<std::string> answers{"Пересчитать и напечатать", "Напечатать прежний расчёт",
                                           "Отмена"};
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        std::size_t expected;
    };
    const Case cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, 0},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, 2},
        {"the second button",
         [](QMessageBox* box) {
             buttonNamed(box, QStringLiteral("Напечатать прежний расчёт"))->click();
         },
         1},
    };
    for (const Case& c : cases) {
        MessageBoxSink sink;
        QStringList shown;
        whenOpen<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            c.answer(box);
        });
        EXPECT_EQ(sink.ask("Пересчитать?", "Пролетник", answers), c.expected) << c.name;
        EXPECT_EQ(shown.size(), 3) << c.name;
    }
}
