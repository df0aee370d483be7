#pragma once

#include "ui/page.h"

#include <array>

class QComboBox;

namespace proletnik {

class InputSelectors;
class ParameterSet;

// The page "Исходные данные": the twelve input parameters and the steel-grade,
// slope and terrain selectors. Picking a slope or a terrain fills its fields.
class InputDataPage : public Page {
    Q_OBJECT
public:
    InputDataPage(ParameterSet& parameters, InputSelectors& selectors, QWidget* parent = nullptr);

    // Brings the page to the front and shows the terrain entry the selectors hold now
    // (entry 1, whose factors are the defaults, until the user picks one).
    void showPage() override;
    // Shows the entries the selectors hold now, after the program chose them (opening a file).
    void showSelectors();

    ParameterEdit* edit(int position) const { return edits_.at(position); }
    QComboBox* steelSelector() const { return steel_; }
    QComboBox* slopeSelector() const { return slope_; }
    QComboBox* terrainSelector() const { return terrain_; }

signals:
    // The user chose another slope or terrain entry.
    void entryChosen();

private:
    QComboBox* addSelector(const QRect& box, const QColor& background, const QColor& textColour);

    InputSelectors& selectors_;
    std::array<ParameterEdit*, 12> edits_{};
    QComboBox* steel_ = nullptr;
    QComboBox* slope_ = nullptr;
    QComboBox* terrain_ = nullptr;
};

} // namespace proletnik
