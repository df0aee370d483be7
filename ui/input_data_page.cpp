#include "ui/input_data_page.h"

#include "calc/input_selectors.h"
#include "calc/parameter_set.h"
#include "calc/reference_tables.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"
#include "ui/parameter_edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace proletnik {

namespace {

enum class Element { Caption, Field, Unit, SteelSelector, SlopeSelector, TerrainSelector };
enum class Colours { Plain, TealCaption, Teal, Slate };

struct Placement {
    Element element;
    int position; // of the parameter on this page; unused for a selector
    QRect box;
    Colours colours = Colours::Plain;
};

constexpr int fieldLeft = 304;
constexpr int unitLeft = 359;

// Created in this order, top to bottom, so that where boxes overlap by a pixel or two
// the later one lies on top.
// clang-format off
const Placement placements[] = {
    {Element::Caption, 0, {8, 12, 171, 17}},
    {Element::SteelSelector, 0, {222, 12, 80, 21}},
    {Element::Field, 0, {fieldLeft, 12, 50, 20}},
    {Element::Unit, 0, {unitLeft, 12, 12, 17}},
    {Element::Caption, 1, {7, 37, 156, 17}},
    {Element::Field, 1, {fieldLeft, 37, 50, 20}},
    {Element::Unit, 1, {unitLeft, 37, 12, 17}},
    {Element::Caption, 2, {7, 62, 174, 17}},
    {Element::Field, 2, {fieldLeft, 62, 50, 20}},
    {Element::Unit, 2, {unitLeft, 62, 27, 17}},
    {Element::Caption, 3, {7, 87, 182, 17}},
    {Element::Field, 3, {fieldLeft, 87, 50, 20}},
    {Element::Caption, 4, {7, 108, 192, 17}},
    {Element::Field, 4, {fieldLeft, 112, 50, 20}},
    {Element::Caption, 5, {7, 123, 210, 17}, Colours::TealCaption},
    {Element::SlopeSelector, 0, {7, 137, 295, 21}, Colours::Teal},
    {Element::Field, 5, {fieldLeft, 137, 50, 20}, Colours::Teal},
    {Element::Field, 7, {fieldLeft, 164, 50, 20}, Colours::Slate},
    {Element::Caption, 7, {7, 173, 183, 17}, Colours::TealCaption}, // shared with position 8
    {Element::TerrainSelector, 0, {7, 189, 295, 21}, Colours::Slate},
    {Element::Field, 8, {fieldLeft, 189, 50, 20}, Colours::Slate},
    {Element::Field, 6, {fieldLeft, 214, 50, 20}},
    {Element::Caption, 6, {7, 217, 178, 17}},
    {Element::Caption, 9, {7, 237, 235, 17}},
    {Element::Field, 9, {fieldLeft, 237, 50, 20}},
    {Element::Caption, 10, {7, 262, 213, 17}},
    {Element::Field, 10, {fieldLeft, 262, 50, 20}},
    {Element::Caption, 11, {7, 287, 176, 17}},
    {Element::Field, 11, {fieldLeft, 287, 50, 20}},
};
// clang-format on

QColor backgroundOf(Colours colours) {
    switch (colours) {
    case Colours::Teal:
        return look::teal;
    case Colours::Slate:
        return look::slate;
    default:
        return look::lightGreen;
    }
}

QColor textOf(Colours colours) {
    switch (colours) {
    case Colours::Teal:
    case Colours::Slate:
        return look::white;
    case Colours::TealCaption:
        return look::teal;
    default:
        return look::black;
    }
}

} // namespace

InputDataPage::InputDataPage(ParameterSet& parameters, InputSelectors& selectors, QWidget* parent)
    : Page(parent), selectors_(selectors) {
    for (const Placement& place : placements) {
        const ParameterInfo& info = ParameterTable[static_cast<std::size_t>(
            parameterIndex(ParameterPage::InputData, place.position))];
        switch (place.element) {
        case Element::Caption:
            // The first caption must leave room for the steel-grade selector beside it.
            addLabel(toQString(info.caption), place.box, place.position == 0 ? 220 : fieldLeft - 2,
                     textOf(place.colours));
            break;
        case Element::Unit:
            addLabel(toQString(info.unit), place.box, width() - 2, look::black);
            break;
        case Element::Field:
            edits_.at(place.position) = addParameterEdit(
                parameters.field(ParameterPage::InputData, place.position), info.kind, place.box,
                backgroundOf(place.colours), textOf(place.colours));
            break;
        case Element::SteelSelector:
            steel_ = addSelector(place.box, look::lightGreen, look::black);
            for (const SteelGradeEntry& entry : SteelGradeTable)
                steel_->addItem(toQString(entry.grade));
            steel_->setEnabled(false);
            break;
        case Element::SlopeSelector:
            slope_ = addSelector(place.box, look::teal, look::white);
            slope_->addItems(resourceLines(QStringLiteral("Str5")));
            break;
        case Element::TerrainSelector:
            terrain_ = addSelector(place.box, look::slate, look::white);
            terrain_->addItems(resourceLines(QStringLiteral("Str4")));
            break;
        }
    }
    // The terrain entries are long descriptions: let the open list be as wide as they are.
    for (QComboBox* selector : {slope_, terrain_})
        selector->view()->setMinimumWidth(selector->view()->sizeHintForColumn(0));

    steel_->setCurrentIndex(selectors_.steelIndex());
    slope_->setCurrentIndex(selectors_.slopeIndex());
    terrain_->setCurrentIndex(selectors_.terrainIndex());

    // Only a pick by the user that changes the entry fills the fields. The program's own
    // choice of an entry (at start, on Show) leaves them alone, and so does picking the
    // entry already shown (activated comes for that too): it would overwrite a factor
    // typed after the pick, and at start the slope factor 1.2 with "1.00".
    connect(slope_, &QComboBox::activated, this, [this](int index) {
        const bool changed = index != selectors_.slopeIndex();
        if (changed) selectors_.chooseSlope(index);
        slope_->setCurrentIndex(selectors_.slopeIndex());
        if (changed) emit entryChosen();
    });
    connect(terrain_, &QComboBox::activated, this, [this](int index) {
        const bool changed = index != selectors_.terrainIndex();
        if (changed) selectors_.chooseTerrain(index);
        terrain_->setCurrentIndex(selectors_.terrainIndex());
        if (changed) emit entryChosen();
    });
}

void InputDataPage::showPage() {
    Page::showPage();
    selectors_.showInputDataPage();
    terrain_->setCurrentIndex(selectors_.terrainIndex());
}

void InputDataPage::showSelectors() {
    slope_->setCurrentIndex(selectors_.slopeIndex());
    terrain_->setCurrentIndex(selectors_.terrainIndex());
}

QComboBox* InputDataPage::addSelector(const QRect& box, const QColor& background,
                                      const QColor& textColour) {
    auto* selector = new QComboBox(this);
    selector->setFont(look::sansFont());
    selector->setGeometry(box);
    look::paint(selector, background, textColour);
    look::drawWithPaletteColours(selector);
    QPalette palette = selector->palette();
    palette.setColor(QPalette::Disabled, QPalette::Button, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    selector->setPalette(palette);
    look::keepDisabledTextReadable(selector);
    // The style's focus mark hardly shows on the selectors' colours.
    look::markFocus(selector);
    return selector;
}

} // namespace proletnik
