#include "ui/results_group.h"

#include "calc/accepted_spans.h"
#include "calc/real_to_text.h"
#include "calc/result_set.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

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

const SpanFormula& formulaOf(int row) {
    return SpanFormulaTable[static_cast<std::size_t>(row)];
}

// A value field. Ctrl+C copies all the results, the most a user wants from here; the
// context menu offers the one value too.
class ValueField : public QLineEdit {
public:
    ValueField(ResultsGroup* group, int row)
        : QLineEdit(QStringLiteral("0"), group), group_(group), row_(row) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            group_->copyResults();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        group_->valueMenu(row_)->exec(event->globalPos());
        event->accept();
    }

private:
    ResultsGroup* group_;
    int row_;
};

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

        auto* value = new ValueField(this, i);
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
        units_.at(i) = unit;
    }
}

QString ResultsGroup::valueText(int row) const {
    const auto entry = results_.findByCaption(formulaOf(row).caption);
    return entry ? QString::fromStdString(RealToText(*entry)) : QString();
}

void ResultsGroup::showResults() {
    for (int i = 0; i < ResultCount; ++i) {
        QLineEdit* field = values_.at(i);
        const int caret = field->cursorPosition();
        const QString text = valueText(i);
        field->setText(text);
        field->setCursorPosition(caret);
        look::setAlertFrame(field, text.isEmpty());
        // The whole value with its unit: the field is too narrow for most values.
        field->setToolTip(text.isEmpty() ? QString::fromUtf8(NotCalculatedTip)
                                         : text + QLatin1Char(' ') + toQString(formulaOf(i).unit));
    }
    shown_ = true;
    showAcceptedSpans();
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

QString ResultsGroup::resultsText() const {
    QString text;
    for (int i = 0; i < ResultCount; ++i)
        text += toQString(formulaOf(i).caption) + QLatin1Char('\t') + valueText(i) +
                QLatin1Char('\t') + toQString(formulaOf(i).unit) + QLatin1Char('\n');
    return text;
}

void ResultsGroup::copyResults() const {
    QGuiApplication::clipboard()->setText(resultsText());
}

void ResultsGroup::copyValue(int row) const {
    QGuiApplication::clipboard()->setText(valueText(row));
}

std::unique_ptr<QMenu> ResultsGroup::valueMenu(int row) {
    auto menu = groupMenu();
    QAction* one = new QAction(QStringLiteral("Копировать значение"), menu.get());
    one->setEnabled(!valueText(row).isEmpty());
    connect(one, &QAction::triggered, this, [this, row] { copyValue(row); });
    menu->insertAction(menu->actions().value(0), one);
    return menu;
}

std::unique_ptr<QMenu> ResultsGroup::groupMenu() {
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("Копировать результаты"), this, &ResultsGroup::copyResults);
    return menu;
}

void ResultsGroup::contextMenuEvent(QContextMenuEvent* event) {
    groupMenu()->exec(event->globalPos());
    event->accept();
}

void ResultsGroup::showAcceptedSpans() {
    const AcceptedSpans accepted = acceptedSpans(results_);
    const auto line = [](const AcceptedSpanInfo& entry, std::optional<double> value) {
        return toQString(entry.caption) + QStringLiteral(": ") +
               (value ? QString::fromStdString(RealToText(*value)) + QLatin1Char(' ') +
                            toQString(entry.unit)
                      : QStringLiteral("не рассчитано"));
    };
    acceptedSpansText_ = line(AcceptedSpanEntry, accepted.span) + QLatin1Char('\n') +
                         line(AcceptedEndSpanEntry, accepted.endSpan) + QLatin1Char('\n') +
                         QStringLiteral("Определяющее условие: ") +
                         (accepted.governing ? toQString(governingCondition(*accepted.governing))
                                             : QStringLiteral("не рассчитано"));
    for (int i = 0; i < ResultCount; ++i) {
        if (!isSpan(static_cast<Result>(i))) continue;
        captions_.at(i)->setToolTip(acceptedSpansText_);
        units_.at(i)->setToolTip(acceptedSpansText_);
    }
}

} // namespace proletnik
