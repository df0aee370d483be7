#include "ui/results_group.h"

#include "calc/real_to_text.h"
#include "calc/result_set.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace proletnik {

namespace {

struct Row {
    QRect caption;
    int valueTop;
    bool dark; // one of the spans
    QRect unit;
};

// clang-format off
const Row rows[ResultCount] = {
    {{8, 20, 243, 17}, 20, false, {360, 20, 20, 17}},
    {{8, 45, 241, 17}, 45, false, {360, 45, 20, 17}},
    {{8, 70, 217, 17}, 70, false, {360, 70, 20, 17}},
    {{8, 95, 254, 17}, 95, false, {360, 99, 20, 17}},
    {{8, 120, 178, 17}, 120, false, {360, 123, 20, 17}},
    {{8, 145, 166, 17}, 145, false, {360, 148, 20, 17}},
    {{8, 170, 220, 17}, 170, false, {360, 172, 25, 17}},
    {{8, 187, 224, 27}, 195, true, {360, 197, 12, 17}},
    {{8, 214, 288, 27}, 220, true, {360, 224, 12, 17}},
    {{8, 240, 249, 27}, 245, true, {360, 247, 12, 17}},
};
// clang-format on

constexpr int valueLeft = 305;

// Out of date: the same two kinds of field, faded to grey.
const QColor staleLight{214, 214, 214};
const QColor staleLightText{112, 112, 112};
const QColor staleDark{120, 120, 120};
const QColor staleDarkText{215, 215, 215};

} // namespace

ResultsGroup::ResultsGroup(const ResultSet& results, QWidget* parent)
    : QGroupBox(QStringLiteral("Результаты расчета"), parent), results_(results) {
    setGeometry(Area);
    setFont(look::sansFont());
    look::paint(this, look::white, look::black);

    for (int i = 0; i < ResultCount; ++i) {
        const SpanFormula& formula = SpanFormulaTable[static_cast<std::size_t>(i)];
        const Row& row = rows[i];

        auto* caption = new QLabel(toQString(formula.caption), this);
        caption->setFont(look::sansFont(8, true));
        look::paint(caption, look::white, look::black);
        caption->setGeometry(row.caption);
        if (row.dark) {
            // The long span captions keep their two-line box.
            caption->setWordWrap(true);
            caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        const int roomBeforeValue = valueLeft - 2 - row.caption.left();
        if (!row.dark) // the other captions take the width of their text
            caption->resize(std::min(caption->sizeHint().width(), roomBeforeValue),
                            row.caption.height());
        look::fitLabel(caption, roomBeforeValue);
        captions_.at(i) = caption;

        auto* value = new QLineEdit(QStringLiteral("0"), this);
        value->setReadOnly(true);
        value->setFont(look::sansFont(8, row.dark));
        value->setGeometry(valueLeft, row.valueTop, 50, 20);
        value->setCursorPosition(0);
        values_.at(i) = value;
        paintValue(i);

        auto* unit = new QLabel(toQString(formula.unit), this);
        unit->setFont(look::sansFont(8, true));
        look::paint(unit, look::white, look::black);
        unit->setGeometry(row.unit);
        look::fitLabel(unit, width() - 2 - row.unit.left());
    }
}

void ResultsGroup::showResults() {
    for (int i = 0; i < ResultCount; ++i) {
        const auto entry =
            results_.findByCaption(SpanFormulaTable[static_cast<std::size_t>(i)].caption);
        QLineEdit* field = values_.at(i);
        const int caret = field->cursorPosition();
        field->setText(entry ? QString::fromStdString(RealToText(*entry)) : QString());
        field->setCursorPosition(caret);
        look::setAlertFrame(field, !entry);
        field->setToolTip(entry ? QString() : QString::fromUtf8(NotCalculatedTip));
    }
    shown_ = true;
}

void ResultsGroup::setOutOfDate(bool outOfDate) {
    outOfDate = outOfDate && shown_;
    if (outOfDate == outOfDate_) return;
    outOfDate_ = outOfDate;
    for (int i = 0; i < ResultCount; ++i)
        paintValue(i);
}

bool ResultsGroup::isMarkedNotCalculated(int row) const {
    return look::hasAlertFrame(values_.at(row));
}

void ResultsGroup::paintValue(int row) {
    QLineEdit* value = values_.at(row);
    if (rows[row].dark)
        look::paint(value, outOfDate_ ? staleDark : look::activeCaption,
                    outOfDate_ ? staleDarkText : look::yellow);
    else
        look::paint(value, outOfDate_ ? staleLight : look::lightBlue,
                    outOfDate_ ? staleLightText : look::black);
}

} // namespace proletnik
