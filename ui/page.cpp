#include "ui/page.h"

#include "calc/parameter_set.h"
#include "ui/look.h"
#include "ui/parameter_edit.h"

#include <QLabel>

namespace proletnik {

Page::Page(QWidget* parent) : QGroupBox(parent) {
    setGeometry(Area);
    look::paint(this, look::white);
    setFont(look::sansFont());
}

void Page::showPage() {
    raise();
    show();
}

QLabel* Page::addLabel(const QString& text, const QRect& box, int rightLimit,
                       const QColor& textColour) {
    auto* label = new QLabel(text, this);
    label->setFont(look::sansFont(8, true));
    look::paint(label, look::white, textColour);
    label->setGeometry(box);
    look::fitLabel(label, rightLimit - box.left());
    return label;
}

ParameterEdit* Page::addParameterEdit(NumericField& field, ParameterKind kind, const QRect& box,
                                      const QColor& background, const QColor& textColour) {
    auto* edit = new ParameterEdit(field, this);
    edit->setFont(look::sansFont());
    edit->setGeometry(box);
    look::paint(edit, background, textColour);
    // A disabled field keeps its background; only its text greys.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    edit->setPalette(palette);
    look::keepDisabledTextReadable(edit);
    look::markFocus(edit);
    edit->setReadOnly(kind == ParameterKind::SelectorFilled);
    edit->setEnabled(kind != ParameterKind::Fixed);
    return edit;
}

} // namespace proletnik
