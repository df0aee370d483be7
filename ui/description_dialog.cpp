#include "ui/description_dialog.h"

#include "ui/desktop_setup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace proletnik {

DescriptionDialog::DescriptionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Сведения о расчёте"));
    auto* form = new QFormLayout(this);
    for (std::size_t i = 0; i < DescriptionFields.size(); ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setMinimumWidth(320);
        form->addRow(toQString(DescriptionFields[i].caption) + QLatin1Char(':'), edits_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void DescriptionDialog::setDescription(const CalculationDescription& description) {
    for (std::size_t i = 0; i < DescriptionFields.size(); ++i)
        edits_[i]->setText(toQString(description.*DescriptionFields[i].member));
}

CalculationDescription DescriptionDialog::description() const {
    CalculationDescription description;
    for (std::size_t i = 0; i < DescriptionFields.size(); ++i)
        description.*DescriptionFields[i].member = edits_[i]->text().toStdString();
    return description;
}

} // namespace proletnik
