#include "ui/parameter_edit.h"

#include "calc/numeric_field.h"
#include "ui/look.h"

#include <QToolTip>

namespace proletnik {

namespace {

const QString notTaken = QStringLiteral(" — знак не принят");

// Why `text` (a change the field refused, its previous text valid or unfinished) is no number
// and cannot become one.
QString refusalReason(const QString& text, ChangeOutcome outcome) {
    if (outcome == ChangeOutcome::OutOfRange)
        return QStringLiteral("число больше 1,7·10^308") + notTaken;
    const QString allowed = QStringLiteral("0123456789.+-eE \t");
    for (const QChar c : text)
        if (!allowed.contains(c))
            return QStringLiteral("«%1» не входит в число: допустимы цифры, точка (или запятая), "
                                  "знак и e")
                       .arg(c) +
                   notTaken;
    const qsizetype exponent = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (exponent >= 0 && text.indexOf(QLatin1Char('e'), exponent + 1, Qt::CaseInsensitive) >= 0)
        return QStringLiteral("в числе уже есть показатель степени e") + notTaken;
    const QString mantissa = exponent >= 0 ? text.left(exponent) : text;
    if (mantissa.count(QLatin1Char('.')) > 1)
        return QStringLiteral("в числе уже есть десятичная точка") + notTaken;
    if (exponent >= 0 && text.indexOf(QLatin1Char('.'), exponent) >= 0)
        return QStringLiteral("в показателе степени точки не бывает") + notTaken;
    return QStringLiteral("так число не пишется") + notTaken;
}

} // namespace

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

void ParameterEdit::forwardText(const QString& typed) {
    if (showingField_) return;
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string before = field_.text();
    const ChangeOutcome outcome = field_.change(text.toStdString(), cursorPosition());
    if (QString::fromStdString(field_.text()) != typed || cursorPosition() != field_.caret())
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
    if (outcome == ChangeOutcome::Undone || outcome == ChangeOutcome::OutOfRange)
        showRefusal(refusalReason(text, outcome));
    if (field_.text() != before) emit edited();
}

void ParameterEdit::showRefusal(const QString& reason) {
    lastRefusal_ = reason;
    // Under the box, where the eye is, and only while nothing else is typed.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this, QRect(), RefusalShownFor);
    emit refused(reason);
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
