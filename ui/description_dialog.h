#pragma once

#include "calc/calculation_document.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace proletnik {

// «Сведения о расчёте»: the object, the pipeline section, the author and the checker of the
// calculation, printed on its sheet and kept in its file.
class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit DescriptionDialog(QWidget* parent = nullptr);

    // Fills the boxes; description() then gives what the user made of them.
    void setDescription(const CalculationDescription& description);
    CalculationDescription description() const;

    // In the order of DescriptionFields.
    QLineEdit* edit(int index) const { return edits_.at(static_cast<std::size_t>(index)); }

private:
    std::array<QLineEdit*, DescriptionFields.size()> edits_{};
};

} // namespace proletnik
