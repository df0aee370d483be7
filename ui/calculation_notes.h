#pragma once

#include "calc/dynamic_stability.h"
#include "calc/input_plausibility.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;

namespace proletnik {

class InputSelectors;

// The notes under the results: what the last calculation warns about, that dynamic stability
// is not part of the accepted span with its two reference values, that the ice weight is for
// reference only, and the choice «вдоль стен зданий» that says whether the check is required.
// It holds no rule of its own: it shows what the model worked out.
class CalculationNotes : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 395;

    explicit CalculationNotes(InputSelectors& selectors, QWidget* parent = nullptr);

    // The notes of a calculation, for the route it was made for.
    void showNotes(const std::vector<InputWarning>& warnings, const DynamicStability& stability);
    // No calculation to speak of (another file was opened): only the choice of the route.
    void clearNotes();
    // Puts the choice on the selectors' route, as a file that was opened holds it.
    void showRoute();

    // The height the notes take at their width.
    int neededHeight() const;
    QString notesText() const; // what the notes say, as plain text
    QCheckBox* alongWalls() const { return alongWalls_; }
    bool showsWarnings() const { return showsWarnings_; }

signals:
    // The user changed the route: the notes on show belong to the other one.
    void routeChosen();

private:
    void refresh();

    InputSelectors& selectors_;
    QCheckBox* alongWalls_ = nullptr;
    QLabel* text_ = nullptr;
    std::vector<InputWarning> warnings_;
    DynamicStability stability_;
    bool calculated_ = false;
    bool showsWarnings_ = false;
};

} // namespace proletnik
