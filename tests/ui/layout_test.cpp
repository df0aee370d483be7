// Where things stand and how they look. A caption may grow to the right when the
// system's font is wider than the one the layout was made for, never elsewhere.

#include "window_fixture.h"

#include "ui/gradient_progress_bar.h"
#include "ui/look.h"
#include "ui/results_group.h"
#include "ui/site_button.h"
#include "ui/support_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace proletnik;

namespace {

QLabel* labelWithText(QWidget* parent, const char* text) {
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8(text)) return label;
    return nullptr;
}

void expectBox(const QWidget* widget, const QRect& box, const std::string& name) {
    EXPECT_EQ(widget->geometry(), box) << name;
}

// Left, top and height as given; the width at least the given one.
void expectCaptionBox(const QLabel* label, const QRect& box, const std::string& name) {
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->x(), box.x()) << name;
    EXPECT_EQ(label->y(), box.y()) << name;
    EXPECT_EQ(label->height(), box.height()) << name;
    EXPECT_GE(label->width(), box.width()) << name;
}

QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Base);
}
QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::Text);
}

} // namespace

TEST_F(WindowTest, TheWindowsControlsStandAtTheirPlaces) {
    expectBox(window->page(0), {10, 25, 394, 320}, "input-data page");
    expectBox(window->page(1), {10, 25, 394, 320}, "coefficients page");
    expectBox(window->page(2), {10, 25, 394, 320}, "support page");
    expectBox(window->calculateButton(), {10, 353, 170, 25}, "calculate");
    expectBox(window->siteButton(), {187, 352, 220, 25}, "site");
    // On a screen that holds the grown window, the results lie below the pages.
    ASSERT_EQ(window->resultsPlace(), MainWindow::ResultsPlace::Below);
    expectBox(window->resultsGroup(), {10, 382, 395, 350}, "results");
    expectBox(window->printButton(), {10, 736, 170, 25}, "print");
    expectBox(window->progressBar(), {185, 736, 220, 25}, "progress");
    EXPECT_EQ(window->tabBar()->pos(), QPoint(5, 5));
    EXPECT_EQ(window->tabBar()->width(), 405);
    EXPECT_EQ(window->calculateButton()->text(), "Расчитать");
    EXPECT_EQ(window->printButton()->text(), "Печать");
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(window->tabBar()->tabText(tab),
                  (QStringList{"Исходные данные", "Коэффициенты", "Диаметры опор"}[tab]));
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), look::white);
    EXPECT_EQ(window->font().family(), "MS Sans Serif");
    EXPECT_EQ(window->font().pointSize(), 8);
}

TEST_F(WindowTest, FieldsStandAtTheirPlacesInTheirColours) {
    struct FieldCase {
        Parameter parameter;
        QRect box;
        QColor background;
        QColor text;
    };
    const FieldCase cases[] = {
        {Parameter::OuterDiameter, {304, 12, 50, 20}, look::lightGreen, look::black},
        {Parameter::PressureReliabilityFactor, {304, 112, 50, 20}, look::lightGreen, look::black},
        {Parameter::SlopeFactor, {304, 137, 50, 20}, look::teal, look::white},
        {Parameter::TerrainFactor, {304, 164, 50, 20}, look::slate, look::white},
        {Parameter::WindPulsationFactor, {304, 189, 50, 20}, look::slate, look::white},
        {Parameter::YieldStrength, {304, 214, 50, 20}, look::lightGreen, look::black},
        {Parameter::SoilConditionFactor, {304, 287, 50, 20}, look::lightGreen, look::black},
        {Parameter::SnowLoad, {304, 12, 50, 20}, look::lightGreen, look::black},
        {Parameter::Gravity, {304, 137, 50, 20}, look::lightGreen, look::black},
        {Parameter::ElasticModulus, {304, 287, 50, 20}, look::lightGreen, look::black},
    };
    for (const FieldCase& c : cases) {
        const std::string name(parameterInfo(c.parameter).name);
        const ParameterEdit* box = edit(c.parameter);
        expectBox(box, c.box, name);
        EXPECT_EQ(background(box), c.background) << name;
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), c.background) << name;
        EXPECT_EQ(textColour(box), c.text) << name;
        EXPECT_FALSE(box->font().bold()) << name;
    }
}

TEST_F(WindowTest, CaptionsAndUnitsStandAtTheirPlaces) {
    struct CaptionCase {
        int page;
        const char* text;
        QRect box;
        QColor colour;
    };
    const CaptionCase cases[] = {
        {0, "Наружный диаметр газопровода", {8, 12, 171, 17}, look::black},
        {0, "МПа", {359, 62, 27, 17}, look::black},
        {0, "Коэф. надёжности по давлению газа", {7, 108, 192, 17}, look::black},
        {0, "Коэффициент уклона газопровода", {7, 123, 210, 17}, look::teal},
        {0, "Коэффициент типа местности", {7, 173, 183, 17}, look::teal},
        {0, "Предел текучести материала труб", {7, 217, 178, 17}, look::black},
        {1, "Нормативная снеговая нагрузка", {7, 12, 172, 17}, look::black},
        {1, "кг/м3", {359, 65, 34, 17}, look::black},
        {1, "м/с", {359, 138, 23, 17}, look::black},
        {1, "Коэффициент надёжности по ветровой нагрузке", {7, 262, 252, 17}, look::black},
        {1, "Мпа", {359, 289, 25, 17}, look::black},
    };
    for (const CaptionCase& c : cases) {
        const QLabel* label = labelWithText(window->page(c.page), c.text);
        expectCaptionBox(label, c.box, c.text);
        if (!label) continue;
        EXPECT_TRUE(label->font().bold()) << c.text;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour) << c.text;
        EXPECT_EQ(label->palette().color(QPalette::Window), look::white) << c.text;
    }
    // The two terrain factors share one caption.
    int terrainCaptions = 0;
    for (const QLabel* label : window->page(0)->findChildren<QLabel*>())
        terrainCaptions += label->text() == "Коэффициент типа местности";
    EXPECT_EQ(terrainCaptions, 1);
}

TEST_F(WindowTest, SelectorsStandAtTheirPlacesInTheirColours) {
    struct SelectorCase {
        const char* name;
        QComboBox* selector;
        QRect box;
        QColor background;
        QColor text;
    };
    InputDataPage* page = window->inputDataPage();
    const SelectorCase cases[] = {
        {"steel", page->steelSelector(), {222, 12, 80, 21}, look::lightGreen, look::black},
        {"slope", page->slopeSelector(), {7, 137, 295, 21}, look::teal, look::white},
        {"terrain", page->terrainSelector(), {7, 189, 295, 21}, look::slate, look::white},
    };
    for (const SelectorCase& c : cases) {
        expectBox(c.selector, c.box, c.name);
        EXPECT_EQ(c.selector->palette().color(QPalette::Button), c.background) << c.name;
        EXPECT_EQ(c.selector->palette().color(QPalette::Active, QPalette::ButtonText), c.text)
            << c.name;
        EXPECT_FALSE(c.selector->isEditable()) << c.name;
    }
}

TEST_F(WindowTest, ResultRowsStandAtTheirPlaces) {
    struct RowCase {
        int row;
        QRect value;
        bool dark;
        const char* unit;
        QRect unitBox;
    };
    const RowCase cases[] = {
        {0, {305, 20, 50, 20}, false, "Нм", {360, 20, 20, 17}},
        {3, {305, 95, 50, 20}, false, "Нм", {360, 99, 20, 17}},
        {6, {305, 170, 50, 20}, false, "Мпа", {360, 172, 25, 17}},
        {7, {305, 195, 50, 20}, true, "м", {360, 197, 12, 17}},
        {9, {305, 245, 50, 20}, true, "м", {360, 247, 12, 17}},
    };
    ResultsGroup* group = window->resultsGroup();
    EXPECT_EQ(group->title(), "Результаты расчета");
    for (const RowCase& c : cases) {
        const QLineEdit* value = group->valueField(c.row);
        const std::string name = "row " + std::to_string(c.row);
        expectBox(value, c.value, name);
        EXPECT_EQ(value->font().bold(), c.dark) << name;
        EXPECT_EQ(background(value), c.dark ? look::activeCaption : look::lightBlue) << name;
        EXPECT_EQ(textColour(value), c.dark ? look::yellow : look::black) << name;
        // Several rows share a unit text: look for the label at its place.
        const QLabel* unit = nullptr;
        for (const QLabel* label : group->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(c.unit) && label->pos() == c.unitBox.topLeft())
                unit = label;
        expectCaptionBox(unit, c.unitBox, name + " unit");
    }
    // The span captions wrap in their two-line boxes; the others stay on one line.
    for (int row = 0; row < 10; ++row) {
        const QLabel* caption = group->captionLabel(row);
        EXPECT_EQ(caption->wordWrap(), row >= 7) << row;
        EXPECT_EQ(caption->height(), row >= 7 ? 27 : 17) << row;
        EXPECT_TRUE(caption->font().bold()) << row;
        EXPECT_LE(caption->geometry().right(), 305) << "clear of the value, row " << row;
    }
}

TEST_F(WindowTest, TheSupportPageCarriesItsTitleStripsAndNote) {
    struct StripCase {
        const char* text;
        QRect box;
    };
    const StripCase strips[] = {
        {"Выбор диаметров труб для опор", {5, 10, 386, 22}},
        {"Диаметр", {5, 31, 52, 22}},
        {"Скользящая опора", {57, 31, 173, 22}},
        {"Неподвижная опора", {229, 31, 162, 22}},
    };
    for (const StripCase& s : strips) {
        const QLabel* strip = labelWithText(window->supportPage(), s.text);
        ASSERT_NE(strip, nullptr) << s.text;
        expectBox(strip, s.box, s.text);
    }
    const QLabel* note =
        labelWithText(window->supportPage(), "Рекомендуемые диаметры опор выделены в таблице");
    expectCaptionBox(note, {10, 205, 352, 20}, "note");
    EXPECT_EQ(note->font().pointSize(), 10);
    EXPECT_EQ(note->palette().color(QPalette::WindowText), look::navy);
}

TEST_F(WindowTest, TheProgressBarFillsFromTheLeftInItsGradient) {
    window->calculate();
    finishGrowth();
    window->setProgress(14);
    const QImage bar = window->progressBar()->grab().toImage();
    const int middle = bar.width() / 2;
    EXPECT_EQ(bar.pixelColor(bar.width() - 2, bar.height() / 2), look::lightGreen) << "trough";
    const QColor top = bar.pixelColor(middle / 2, 0);
    const QColor bottom = bar.pixelColor(middle / 2, bar.height() - 1);
    EXPECT_NEAR(top.blue(), look::lightBlue.blue(), 8);
    EXPECT_NEAR(top.red(), look::lightBlue.red(), 8);
    EXPECT_NEAR(bottom.red(), look::navy.red(), 8);
    EXPECT_NEAR(bottom.blue(), look::navy.blue(), 8);
    EXPECT_EQ(bar.pixelColor(middle + 2, bar.height() / 2), look::lightGreen) << "half full";
}
