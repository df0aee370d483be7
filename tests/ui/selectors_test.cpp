// The three selectors of the input-data page and the entry lists they show.

#include "window_fixture.h"

#include "calc/reference_tables.h"
#include "report/windows1251.h"
#include "ui/desktop_setup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>

using namespace proletnik;

namespace {

// Picks an entry the way a user does: opens the list and clicks the entry.
void pick(QComboBox* selector, int index) {
    selector->showPopup();
    QAbstractItemView* list = selector->view();
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    ASSERT_FALSE(list->isVisible());
}

QString text(std::string_view utf8) {
    return toQString(utf8);
}

// The contrast ratio of two colours by their relative luminance (1 alike, 21 black on white).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour covering most of a widget as drawn: the background its text stands on.
QColor mostCommonColour(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) best = it.key(), most = it.value();
    return QColor(best);
}

} // namespace

TEST_F(WindowTest, SelectorsStartAsTheFieldsSay) {
    InputDataPage* page = window->inputDataPage();
    EXPECT_EQ(page->terrainSelector()->currentIndex(), DefaultTerrainEntry);
    EXPECT_EQ(page->slopeSelector()->currentText(), "Уклон газопровода 0,000");
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.2");
    EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), "0.5");
    EXPECT_EQ(edit(Parameter::WindPulsationFactor)->text(), "1.22");
    EXPECT_EQ(page->steelSelector()->currentText(), "Ст10");
    EXPECT_FALSE(page->steelSelector()->isEnabled());
}

TEST_F(WindowTest, PickingATerrainFillsBothFactors) {
    struct Pick {
        int entry;
        const char* terrainFactor;
        const char* windPulsationFactor;
    };
    const Pick picks[] = {{2, "0.4", "1.78"}, {0, "0.75", "0.85"}, {1, "0.5", "1.22"}};
    for (const Pick& p : picks) {
        pick(window->inputDataPage()->terrainSelector(), p.entry);
        EXPECT_EQ(window->inputDataPage()->terrainSelector()->currentIndex(), p.entry);
        EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), p.terrainFactor) << p.entry;
        EXPECT_EQ(edit(Parameter::WindPulsationFactor)->text(), p.windPulsationFactor) << p.entry;
    }
}

TEST_F(WindowTest, PickingASlopeFillsItsFactorUntilTheUserTypes) {
    QComboBox* slope = window->inputDataPage()->slopeSelector();
    pick(slope, 5);
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "2.00");
    retype(Parameter::SlopeFactor, QStringLiteral("1.5"));
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.5");
    EXPECT_EQ(slope->currentIndex(), 5);
    pick(slope, 0);
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.00");
}

TEST_F(WindowTest, OnlyAUserPickFills) {
    window->inputDataPage()->terrainSelector()->setCurrentIndex(2);
    window->inputDataPage()->slopeSelector()->setCurrentIndex(7);
    EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), "0.5");
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.2");
}

TEST_F(WindowTest, ReturningToThePageKeepsTheTerrainBesideItsFactors) {
    pick(window->inputDataPage()->terrainSelector(), 0);
    for (const int away : {MainWindow::CoefficientsTab, MainWindow::SupportTab}) {
        chooseTab(away);
        chooseTab(MainWindow::InputDataTab);
        EXPECT_EQ(window->inputDataPage()->terrainSelector()->currentIndex(), 0) << away;
        EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), "0.75") << away;
        EXPECT_EQ(edit(Parameter::WindPulsationFactor)->text(), "0.85") << away;
    }
}

TEST_F(WindowTest, SelectorsListTheTableEntriesInOrder) {
    InputDataPage* page = window->inputDataPage();
    ASSERT_EQ(page->terrainSelector()->count(), static_cast<int>(TerrainTable.size()));
    for (int i = 0; i < page->terrainSelector()->count(); ++i)
        EXPECT_EQ(page->terrainSelector()->itemText(i), text(TerrainTable[i].text)) << i;
    ASSERT_EQ(page->slopeSelector()->count(), static_cast<int>(SlopeTable.size()));
    for (int i = 0; i < page->slopeSelector()->count(); ++i)
        EXPECT_EQ(page->slopeSelector()->itemText(i), text(SlopeTable[i].text)) << i;
    ASSERT_EQ(page->steelSelector()->count(), static_cast<int>(SteelGradeTable.size()));
    for (int i = 0; i < page->steelSelector()->count(); ++i)
        EXPECT_EQ(page->steelSelector()->itemText(i), text(SteelGradeTable[i].grade)) << i;
}

TEST(EntryLists, AreCrLfSeparatedTextsOfTheirWindowsSize) {
    prepareDesktop();
    struct ListCase {
        const char* resource;
        qsizetype windows1251BytesWithNul;
    };
    for (const ListCase& c : {ListCase{"Str4", 261}, ListCase{"Str5", 274}}) {
        QFile file(QStringLiteral(":/%1.txt").arg(QLatin1String(c.resource)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.resource;
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.endsWith('\n')) << c.resource;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << c.resource;
        const std::string encoded = toWindows1251(bytes.toStdString());
        EXPECT_EQ(fromWindows1251(encoded), bytes.toStdString()) << c.resource << ": lossless";
        EXPECT_EQ(static_cast<qsizetype>(encoded.size()) + 1, c.windows1251BytesWithNul)
            << c.resource;
    }
}

// Picking the entry a selector already shows is no change: its fill does not run, so
// neither the start's slope factor 1.2 nor a factor typed after a pick is overwritten.
TEST_F(WindowTest, RepickingTheShownEntryRunsNoFill) {
    QComboBox* slope = window->inputDataPage()->slopeSelector();
    QComboBox* terrain = window->inputDataPage()->terrainSelector();

    pick(slope, slope->currentIndex());
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.2");

    pick(slope, 5);
    retype(Parameter::SlopeFactor, QStringLiteral("1.5"));
    pick(slope, 5);
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.5");
    EXPECT_EQ(slope->currentIndex(), 5);
    pick(slope, 4);
    EXPECT_EQ(edit(Parameter::SlopeFactor)->text(), "1.86");

    // The terrain factors are read-only for the user; texts the program put there show
    // whether a re-pick wrote them again.
    auto& parameters = window->model().parameters();
    for (const int entry : {terrain->currentIndex(), 2}) {
        if (entry != terrain->currentIndex()) pick(terrain, entry);
        parameters.field(Parameter::TerrainFactor).setText("0.45");
        parameters.field(Parameter::WindPulsationFactor).setText("1.5");
        pick(terrain, entry);
        EXPECT_EQ(terrain->currentIndex(), entry);
        EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), "0.45") << entry;
        EXPECT_EQ(edit(Parameter::WindPulsationFactor)->text(), "1.5") << entry;
    }
    pick(terrain, 0);
    EXPECT_EQ(edit(Parameter::TerrainFactor)->text(), "0.75");
    EXPECT_EQ(edit(Parameter::WindPulsationFactor)->text(), "0.85");
}

TEST_F(WindowTest, ColouredSelectorsAreReadableInEveryStyle) {
    // Native styles (Windows' own above all) paint a combo box in their theme's colours; the
    // selectors keep the background their light text was chosen for.
    InputDataPage* page = window->inputDataPage();
    const QString before = QApplication::style()->name();
    for (const QString& key : QStyleFactory::keys()) {
        QApplication::setStyle(key);
        for (QComboBox* selector : {page->slopeSelector(), page->terrainSelector()}) {
            const QColor textColour = selector->palette().color(QPalette::ButtonText);
            EXPECT_GE(contrast(mostCommonColour(selector), textColour), 3.0)
                << key.toStdString() << ": " << selector->currentText().toStdString();
        }
    }
    QApplication::setStyle(before);
}
