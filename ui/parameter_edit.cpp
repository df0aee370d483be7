#include "ui/parameter_edit.h"

#include "calc/numeric_field.h"
#include "ui/look.h"

namespace proletnik {

ParameterEdit::ParameterEdit(NumericField& field, QWidget* parent)
    : QLineEdit(parent), field_(field) {
    setText(QString::fromStdString(field_.text()));
    setCursorPosition(field_.caret());
    connect(this, &QLineEdit::textChanged, this, &ParameterEdit::forwardText);
    connect(this, &QLineEdit::cursorPositionChanged, this,
            [this](int, int caret) { forwardCaret(caret); });
    field_.setTextSetHandler([this] {
        const bool changed = QString::fromStdString(field_.text()) != this->text();
        showField();
        updateMark();
        if (changed) emit edited();
    });
}

void ParameterEdit::forwardText(const QString& text) {
    if (showingField_) return;
    const std::string before = field_.text();
    const ChangeOutcome outcome = field_.change(text.toStdString(), cursorPosition());
    if (QString::fromStdString(field_.text()) != text || cursorPosition() != field_.caret())
        showField();
    // The "0" an emptied field shows is only a stand-in: selected, it gives way to
    // whatever the user types next.
    if (outcome == ChangeOutcome::EmptyReplaced) {
        showingField_ = true;
        setSelection(0, static_cast<int>(this->text().size()));
        showingField_ = false;
    }
    if (field_.text() != before) refusal_.clear();
    updateMark();
    if (field_.text() != before) emit edited();
}

void ParameterEdit::markMissing() {
    marked_ = true;
    updateMark();
}

void ParameterEdit::markRefused(const QString& why) {
    refusal_ = why;
    updateMark();
}

void ParameterEdit::updateMark() {
    if (marked_ && field_.value()) marked_ = false;
    const bool framed = marked_ || !refusal_.isEmpty();
    setToolTip(!refusal_.isEmpty() ? refusal_
               : marked_           ? QString::fromUtf8(MissingTip)
                                   : QString());
    if (look::hasAlertFrame(this) != framed) look::setAlertFrame(this, framed);
}

void ParameterEdit::forwardCaret(int caret) {
    // Only a move within the text the field already has: a move that comes with a
    // change of text reaches the field through forwardText().
    if (!showingField_ && QString::fromStdString(field_.text()) == text()) field_.setCaret(caret);
}

void ParameterEdit::showField() {
    showingField_ = true;
    const QString shown = QString::fromStdString(field_.text());
    if (shown != text()) setText(shown);
    setCursorPosition(field_.caret());
    showingField_ = false;
}

} // namespace proletnik
