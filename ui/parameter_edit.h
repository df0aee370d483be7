#pragma once

#include <QLineEdit>

namespace proletnik {

class NumericField;

// The edit box of one parameter. Every change of its text, whether typed, pasted or
// set by the program, goes to the NumericField behind it, and the box then shows the
// text and caret the field answers with: a keystroke that cannot lead to a number is
// undone at once, and the box says why for a few seconds. A fill of the field by a
// selector is shown the same way. A comma, typed or pasted, is a decimal point: Russian
// texts write decimals with one, and the field keeps the point.
class ParameterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ParameterEdit(NumericField& field, QWidget* parent = nullptr);

    NumericField& field() const { return field_; }

    // Marks the box as one whose text was no finished number at the last calculation. The
    // mark stays until the text is a number again.
    void markMissing();
    bool isMarkedMissing() const { return marked_; }
    // Marks the box as one whose value the last calculation refused (a diameter in millimetres
    // where metres are asked, a wall of half the diameter): framed, `why` on hover, until its
    // text changes.
    void markRefused(const QString& why);
    bool isMarkedRefused() const { return !refusal_.isEmpty(); }

    static constexpr const char* MissingTip = "Нет законченного числа: исправьте значение";
    // How long the reason for a refused keystroke stays on show.
    static constexpr int RefusalShownFor = 4000; // ms

    // Why the last refused change was refused, in Russian; empty when none was.
    const QString& lastRefusal() const { return lastRefusal_; }

signals:
    // The field's text changed, by typing or by a fill: results shown are out of date.
    void edited();
    // A change was refused; `reason` says why.
    void refused(const QString& reason);

private:
    void updateMark();
    void forwardText(const QString& text);
    void forwardCaret(int caret);
    void showField();
    void showRefusal(const QString& reason);

    NumericField& field_;
    bool showingField_ = false; // our own writes come back as changes: ignore them
    bool marked_ = false;
    QString refusal_;     // why the last calculation refused the value; empty when it did not
    QString lastRefusal_; // why the last keystroke was not taken
};

} // namespace proletnik
