#include "ui/coefficients_page.h"

#include "calc/parameter_set.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"
#include "ui/parameter_edit.h"

#include <QLabel>

namespace proletnik {

namespace {

struct Row {
    int captionWidth;
    int unitTop; // the unit labels do not all stand level with their fields
    int unitWidth;
};

constexpr int top(int position) {
    return 12 + 25 * position;
}

// One row per position; rows without a unit label leave its place empty.
constexpr Row rows[] = {
    {172, 12, 31}, {146, 37, 12}, {108, 65, 34}, {158, 89, 31}, {141, 113, 34}, {167, 138, 23},
    {212, 0, 0},   {205, 0, 0},   {211, 0, 0},   {248, 0, 0},   {252, 0, 0},    {178, 289, 25},
};

constexpr int captionLeft = 7;
constexpr int fieldLeft = 304;
constexpr int unitLeft = 359;

} // namespace

CoefficientsPage::CoefficientsPage(ParameterSet& parameters, QWidget* parent) : Page(parent) {
    for (int position = 0; position < ParametersPerPage; ++position) {
        const ParameterInfo& info = ParameterTable[static_cast<std::size_t>(
            parameterIndex(ParameterPage::Coefficients, position))];
        const Row& row = rows[position];
        addLabel(toQString(info.caption), {captionLeft, top(position), row.captionWidth, 17},
                 fieldLeft - 2, look::black);
        edits_.at(position) =
            addParameterEdit(parameters.field(ParameterPage::Coefficients, position), info.kind,
                             {fieldLeft, top(position), 50, 20}, look::lightGreen, look::black);
        if (info.hasUnit())
            addLabel(toQString(info.unit), {unitLeft, row.unitTop, row.unitWidth, 17}, width() - 2,
                     look::black);
    }
}

} // namespace proletnik
