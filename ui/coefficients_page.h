#pragma once

#include "ui/page.h"

#include <array>

namespace proletnik {

class ParameterSet;

// The page "Коэффициенты": twelve coefficients, of which only the snow load and the
// wind pressure can be edited; the others are shown disabled with their defaults.
class CoefficientsPage : public Page {
    Q_OBJECT
public:
    explicit CoefficientsPage(ParameterSet& parameters, QWidget* parent = nullptr);

    ParameterEdit* edit(int position) const { return edits_.at(position); }

private:
    std::array<ParameterEdit*, 12> edits_{};
};

} // namespace proletnik
