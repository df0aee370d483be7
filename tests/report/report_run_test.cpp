#include "report_harness.h"

#include "report/report_sequencer.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace proletnik {
namespace {

using testing::readFile;
using testing::ReportHarness;
using testing::zeroTo29;

ReportValues valuesOf(std::initializer_list<std::pair<int, const char*>> entries) {
    ReportValues values{};
    for (const auto& [index, text] : entries)
        values[static_cast<std::size_t>(index)] = std::string(text);
    return values;
}

TEST(ReportRun, WritesTheFilledTemplate) {
    struct Case {
        const char* name;
        std::string templateText; // windows-1251
        ReportValues values;
        std::string document;
    };
    const Case cases[] = {
        {"no placeholders",
         "<html>\r\n<p>a</p>\r\n</html>",
         {},
         "<html>\r\n<p>a</p>\r\n</html>\r\n\r\n"},
        {"empty template", "", {}, "\r\n"},
        {"unbound inputs give their index", "[1] [2] [30]", {}, "0 1 29\r\n\r\n"},
        {"[1] leaves [10] to [19]", "[1] [10] [11] [19] [1]", valuesOf({{0, "x"}}),
         "x 9 10 18 x\r\n\r\n"},
        {"every occurrence on every line", "[3]\r\n[3][3]\r\n", valuesOf({{2, "v"}}),
         "v\r\nvv\r\n\r\n"},
        {"value holding a higher placeholder", "[1]", valuesOf({{0, "<[2]>"}, {1, "b"}}),
         "<b>\r\n\r\n"},
        {"value holding a lower placeholder", "[2]", valuesOf({{0, "a"}, {1, "<[1]>"}}),
         "<[1]>\r\n\r\n"},
        {"empty value removes the placeholder", "a[5]b", valuesOf({{4, ""}}), "ab\r\n\r\n"},
        {"lone LF stays inside its line", "a\nb\r\nc", {}, "a\nb\r\nc\r\n\r\n"},
        {"lone CR ends a line", "a\rb", {}, "a\r\nb\r\n\r\n"},
        {"CR in a value splits the line", "<[1]>", valuesOf({{0, "x\ry"}}), "<x\r\ny>\r\n\r\n"},
        {"value text in windows-1251", "[25]", valuesOf({{24, "Уклон"}}),
         "\xd3\xea\xeb\xee\xed\r\n\r\n"},
        {"inputs past 29 are never read", "[31] [70]", {}, "[31] [70]\r\n\r\n"},
    };
    for (const auto& c : cases) {
        ReportHarness h(ReportTemplate::fromText(c.templateText));
        h.values = c.values;
        h.run.print();
        h.runToEnd();
        ASSERT_EQ(h.opened.size(), 1u) << c.name;
        EXPECT_EQ(h.openedBytes[0], c.document) << c.name;
        EXPECT_TRUE(h.sink.messages.empty()) << c.name;
    }
}

TEST(ReportRun, WorksThroughFourPhasesOfThirtyTicks) {
    ReportHarness h(ReportTemplate::fromText("[1]"));
    h.run.print();
    h.ticksFor(89);
    EXPECT_FALSE(QFile::exists(h.path)) << "written before the 90th tick";
    EXPECT_EQ(h.run.phase(), 2);
    h.tick();
    EXPECT_EQ(h.opened.size(), 1u) << "written and opened at the 90th tick";
    EXPECT_EQ(readFile(h.path), "0\r\n\r\n");
    EXPECT_EQ(h.run.phase(), 3);
    h.ticksFor(29);
    EXPECT_TRUE(h.run.isRunning()) << "phase 3 waits 30 ticks";
    h.tick();
    EXPECT_FALSE(h.run.isRunning());
    EXPECT_EQ(h.run.phase(), 0);

    // Progress 0 to 29, once per tick of the third quarter only.
    ASSERT_EQ(h.progressValues(), zeroTo29());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(h.progress[static_cast<std::size_t>(i)].tick, 61 + i) << "progress " << i;

    h.ticksFor(200);
    EXPECT_EQ(h.progress.size(), 30u) << "an idle run does nothing";
    EXPECT_EQ(h.opened.size(), 1u);
    EXPECT_EQ(h.valueReads, 1);
}

TEST(ReportRun, TicksBeforeThePrintDoNothing) {
    ReportHarness h(ReportTemplate::fromText("x"));
    h.ticksFor(150);
    EXPECT_TRUE(h.progress.empty());
    EXPECT_TRUE(h.opened.empty());
    EXPECT_EQ(h.valueReads, 0);
}

TEST(ReportRun, ValuesAreTakenTogetherWhenTheRunBegins) {
    ReportHarness h(ReportTemplate::fromText("[1] [2] [30]"));
    h.values = valuesOf({{0, "a"}, {1, "b"}, {29, "c"}});
    h.run.print();
    h.ticksFor(5);
    h.values = valuesOf({{0, "A"}, {1, "B"}, {29, "C"}}); // a calculation between two ticks
    h.runToEnd();
    EXPECT_EQ(h.valueReads, 1);
    ASSERT_EQ(h.opened.size(), 1u);
    EXPECT_EQ(h.openedBytes[0], "a b c\r\n\r\n");
}

// A print while a report is being built starts it again from the beginning:
// the document comes from the values of the new run and is written once, and
// the following run has the same placeholders, counters and progress.
TEST(ReportRun, PrintDuringARunStartsItAgain) {
    const int printAfterTicks[] = {0, 1, 15, 29, 30, 44, 59, 60, 75, 89, 90, 105, 119};
    for (const int k : printAfterTicks) {
        ReportHarness h(ReportTemplate::fromText("[1]|[2]|[30]"));
        h.values = valuesOf({{0, "old"}, {1, "old"}, {29, "old"}});
        h.run.print();
        h.ticksFor(k);
        const std::size_t openedBefore = h.opened.size();
        const std::size_t progressBefore = h.progress.size();
        h.values = valuesOf({{0, "new"}, {1, "new"}, {29, "new"}});
        h.run.print();
        EXPECT_EQ(h.runToEnd(), 120) << "print after " << k << " ticks";
        EXPECT_EQ(openedBefore, k >= 90 ? 1u : 0u) << "print after " << k << " ticks";
        ASSERT_EQ(h.opened.size(), openedBefore + 1) << "print after " << k << " ticks";
        EXPECT_EQ(h.openedBytes.back(), "new|new|new\r\n\r\n") << "print after " << k << " ticks";
        const std::vector<int> all = h.progressValues();
        const std::vector<int> restarted(all.begin() + static_cast<std::ptrdiff_t>(progressBefore),
                                         all.end());
        EXPECT_EQ(restarted, zeroTo29()) << "print after " << k << " ticks";

        // And the run after it is undisturbed.
        h.values = valuesOf({{0, "x"}, {1, "y"}, {29, "z"}});
        h.run.print();
        EXPECT_EQ(h.runToEnd(), 120) << "print after " << k << " ticks";
        EXPECT_EQ(h.openedBytes.back(), "x|y|z\r\n\r\n") << "print after " << k << " ticks";
    }
}

TEST(ReportRun, PrintFromWithinAStepStartsTheRunAgain) {
    for (const int restartAt : {0, 10, 29}) {
        ReportHarness h(ReportTemplate::fromText("[1]"));
        h.values = valuesOf({{0, "old"}});
        bool restarted = false;
        h.onProgress = [&](int value) {
            if (value == restartAt && !restarted) {
                restarted = true;
                h.values = valuesOf({{0, "new"}});
                h.run.print();
            }
        };
        h.run.print();
        h.runToEnd();
        ASSERT_EQ(h.opened.size(), 1u) << "restart at progress " << restartAt;
        EXPECT_EQ(h.openedBytes[0], "new\r\n\r\n") << "restart at progress " << restartAt;
        EXPECT_EQ(h.ticks, 60 + restartAt + 1 + 120) << "restart at progress " << restartAt;
        EXPECT_EQ(h.progress.size(), static_cast<std::size_t>(restartAt + 1 + 30))
            << "restart at progress " << restartAt;
    }
}

TEST(ReportRun, OverwritesAndCutsAnExistingDocument) {
    ReportHarness h(ReportTemplate::fromText("short"));
    {
        QFile old(h.path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    h.run.print();
    h.runToEnd();
    EXPECT_EQ(readFile(h.path), "short\r\n\r\n");
    EXPECT_TRUE(h.sink.messages.empty());
}

TEST(ReportRun, DefaultDocumentLiesInTheWorkingDirectory) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    std::vector<QString> opened;
    ReportRun::Hooks hooks;
    hooks.openDocument = [&](const QString& path) { opened.push_back(path); };
    ReportRun run(ReportTemplate::fromText("x"), ReportRun::defaultDocumentPath(), hooks);
    run.print();
    while (run.isRunning())
        run.tick();
    const QString expected = QDir::current().absoluteFilePath(QStringLiteral("Отчет.doc"));
    QDir::setCurrent(previous);

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Отчет.doc")});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], expected);
    EXPECT_EQ(readFile(expected), "x\r\n\r\n");
}

void expectSaveFailure(const ReportHarness& h) {
    EXPECT_TRUE(h.opened.empty()) << "nothing handed to the desktop";
    ASSERT_EQ(h.sink.messages.size(), 1u);
    const auto& message = h.sink.messages[0];
    EXPECT_EQ(message.caption, "ОШИБКА!!!");
    EXPECT_EQ(message.icon, MessageIcon::None);
    const std::string start = "Не удалось сохранить отчет в файл «" +
                              QDir::toNativeSeparators(h.path).toStdString() + "»: ";
    EXPECT_EQ(message.text.substr(0, start.size()), start) << message.text;
    EXPECT_GT(message.text.size(), start.size()) << "the reason is given";
}

TEST(ReportRun, DirectoryInThePlaceOfTheDocument) {
    ReportHarness h(ReportTemplate::fromText("x"));
    ASSERT_TRUE(QDir(h.dir.path()).mkdir(QStringLiteral("Отчет.doc")));
    h.run.print();
    h.runToEnd();
    expectSaveFailure(h);
    EXPECT_TRUE(QFileInfo(h.path).isDir());
    EXPECT_EQ(h.progressValues(), zeroTo29()) << "the run itself goes to its end";
}

TEST(ReportRun, ReadOnlyDirectory) {
    QTemporaryDir parent;
    const QString readOnly = parent.filePath(QStringLiteral("только чтение"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    struct Restore {
        QString path;
        ~Restore() {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } restore{readOnly};
    {
        QFile probe(readOnly + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            GTEST_SKIP() << "permissions do not stop writes here (running as root?)";
        }
    }
    ReportHarness h(ReportTemplate::fromText("x"), readOnly + QStringLiteral("/Отчет.doc"));
    h.run.print();
    h.runToEnd();
    expectSaveFailure(h);
    EXPECT_FALSE(QFile::exists(h.path));
}

// The failure box is modal and dispatches timer ticks; those ticks do no step
// and do not count, so the idle phase still lasts its 30 ticks afterwards.
TEST(ReportRun, TicksWhileTheFailureBoxIsOpenAreDropped) {
    ReportHarness h(ReportTemplate::fromText("x"));
    ASSERT_TRUE(QDir(h.dir.path()).mkdir(QStringLiteral("Отчет.doc")));
    h.sink.whileShown = [&] { h.ticksFor(50); };
    h.run.print();
    h.ticksFor(90);
    ASSERT_EQ(h.sink.messages.size(), 1u);
    EXPECT_EQ(h.run.phase(), 3);
    EXPECT_EQ(h.runToEnd(), 30);
    EXPECT_EQ(h.progress.size(), 30u);
}

TEST(ReportSequencer, RunsTheTimerForOneReport) {
    ReportHarness h(ReportTemplate::fromText("[1]"));
    ReportSequencer sequencer(h.run);
    EXPECT_FALSE(sequencer.isActive());
    sequencer.print();
    EXPECT_TRUE(sequencer.isActive());
    for (int i = 0; i < 119; ++i)
        sequencer.tick();
    EXPECT_TRUE(sequencer.isActive());
    sequencer.tick();
    EXPECT_FALSE(sequencer.isActive());
    EXPECT_EQ(h.opened.size(), 1u);
    EXPECT_EQ(h.progressValues(), zeroTo29());
}

} // namespace
} // namespace proletnik
