#include "ui/file_dialog_state.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The settings Qt's file dialogs write to, in a folder of the test's own where that can be
// chosen (on Windows they are the registry of the test's user, as the program's are).
class FileDialogStateTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef Q_OS_WIN
        // A user's own Qt settings are never touched.
        if (!stored().isEmpty()) GTEST_SKIP() << "the user has Qt settings of other programs";
#else
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
#endif
        owned_ = true;
    }
    void TearDown() override {
        if (owned_) QSettings(QSettings::UserScope, QStringLiteral("QtProject")).clear();
    }

    // What a file dialog leaves when it closes.
    static void closeADialog() {
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///C:/"));
        settings.setValue(QStringLiteral("FileDialog/history"), QStringList{QStringLiteral("C:/")});
    }
    static QStringList stored() {
        return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).allKeys();
    }

    QTemporaryDir folder_;
    bool owned_ = false;
};

TEST_F(FileDialogStateTest, WhatTheProgramsDialogsLeftGoesWhenItEnds) {
    {
        const proletnik::FileDialogState state;
        closeADialog();
        ASSERT_FALSE(stored().isEmpty());
    }
    EXPECT_TRUE(stored().isEmpty());
#ifndef Q_OS_WIN
    EXPECT_FALSE(
        QFile::exists(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()))
        << "no empty settings file stays";
#endif
}

TEST_F(FileDialogStateTest, WhatOthersKeptThereStays) {
    closeADialog(); // another Qt program's dialog, before this one started
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .setValue(QStringLiteral("Other/key"), 1);
    const QStringList before = stored();
    {
        const proletnik::FileDialogState state;
        closeADialog();
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(FileDialogStateTest, OthersSettingsStayWhenOnlyTheDialogsStateIsTakenAway) {
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .setValue(QStringLiteral("Other/key"), 1);
    {
        const proletnik::FileDialogState state;
        closeADialog();
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Other/key")});
}

} // namespace
