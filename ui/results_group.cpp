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
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace proletnik {

namespace {

struct Row {
    QRect caption;
    int valueTop;
    bool dark; // a span
    QRect unit;
    int valueLeft = 305;
    int valueWidth = 50;
};

// clang-format off
const Row rows[ResultsGroup::RowCount] = {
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
    // The answer, in its frame, its fields wide enough for every digit of a span.
    {{10, 274, 196, 27}, 277, true, {360, 279, 12, 17}, 210, 145},
    {{10, 303, 196, 17}, 301, true, {360, 303, 12, 17}, 210, 145},
};
// clang-format on

const QRect answerBox{4, 268, 387, 77};
const QRect governingBox{10, 324, 378, 17};

constexpr int valueHeight = 20;

// Out of date: the same two kinds of field, faded to grey.
const QColor staleLight{214, 214, 214};
const QColor staleLightText{112, 112, 112};
const QColor staleDark{120, 120, 120};
const QColor staleDarkText{215, 215, 215};
// The end span that is not to be laid out with: struck through, its yellow dimmed.
const QColor overruledText{190, 190, 150};

constexpr int endSpanRow = static_cast<int>(Result::SpanEnd);

bool isAccepted(int row) {
    return row >= ResultsGroup::AcceptedSpanRow;
}

std::string_view captionOf(int row) {
    if (row == ResultsGroup::AcceptedSpanRow) return AcceptedSpanEntry.caption;
    if (row == ResultsGroup::AcceptedEndSpanRow) return AcceptedEndSpanEntry.caption;
    return SpanFormulaTable[static_cast<std::size_t>(row)].caption;
}

std::string_view unitOf(int row) {
    if (row == ResultsGroup::AcceptedSpanRow) return AcceptedSpanEntry.unit;
    if (row == ResultsGroup::AcceptedEndSpanRow) return AcceptedEndSpanEntry.unit;
    return SpanFormulaTable[static_cast<std::size_t>(row)].unit;
}

QString realText(std::optional<double> value) {
    return value ? QString::fromStdString(RealToText(*value)) : QString();
}

// A value field. Ctrl+C copies all the results, the most a user wants from here; the
// context menu offers the one value too. A value wider than the field is drawn cut short
// with "…" rather than with a cut glyph, unless the field has the focus: then it scrolls
// as any field does.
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
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect area = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0); // the margin QLineEdit keeps
        if (hasFocus() || fontMetrics().horizontalAdvance(text()) <= area.width()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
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

    // Under the rows it frames, so that they lie on it.
    answerFrame_ = new QFrame(this);
    answerFrame_->setGeometry(answerBox);
    answerFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    answerFrame_->setLineWidth(2);
    look::paint(answerFrame_, look::white, look::navy);

    for (int i = 0; i < RowCount; ++i) {
        const Row& row = rows[i];

        auto* caption = new QLabel(toQString(captionOf(i)), this);
        caption->setFont(look::sansFont(8, true));
        look::paint(caption, look::white, isAccepted(i) ? look::navy : look::black);
        caption->setGeometry(row.caption);
        if (row.dark) {
            // The long span captions keep their two-line box.
            caption->setWordWrap(true);
            caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        const int roomBeforeValue = row.valueLeft - 2 - row.caption.left();
        if (!row.dark) // the other captions take the width of their text
            caption->resize(std::min(caption->sizeHint().width(), roomBeforeValue),
                            row.caption.height());
        look::fitLabel(caption, roomBeforeValue);
        captions_.at(static_cast<std::size_t>(i)) = caption;

        auto* value = new ValueField(this, i);
        value->setReadOnly(true);
        value->setFont(look::sansFont(8, row.dark));
        value->setGeometry(row.valueLeft, row.valueTop, row.valueWidth, valueHeight);
        value->setCursorPosition(0);
        // Below the window's edge until the first calculation: out of the keyboard's way.
        value->setFocusPolicy(Qt::NoFocus);
        values_.at(static_cast<std::size_t>(i)) = value;
        paintValue(i);

        auto* unit = new QLabel(toQString(unitOf(i)), this);
        unit->setFont(look::sansFont(8, true));
        look::paint(unit, look::white, look::black);
        unit->setGeometry(row.unit);
        look::fitLabel(unit, width() - 2 - row.unit.left());
        units_.at(static_cast<std::size_t>(i)) = unit;
    }

    governing_ = new QLabel(this);
    governing_->setFont(look::sansFont());
    look::paint(governing_, look::white, look::navy);
    governing_->setGeometry(governingBox);
}

QString ResultsGroup::valueText(int row) const {
    if (!shown_) return {}; // nothing calculated yet
    if (isAccepted(row)) {
        const AcceptedSpans accepted = acceptedSpans(results_);
        return realText(row == AcceptedSpanRow ? accepted.span : accepted.endSpan);
    }
    return realText(results_.findByCaption(captionOf(row)));
}

QString ResultsGroup::governingText() const {
    const AcceptedSpans accepted = acceptedSpans(results_);
    return accepted.governing ? toQString(governingCondition(*accepted.governing)) : QString();
}

void ResultsGroup::setValue(int row, const QString& text, const QString& tip, bool alert) {
    QLineEdit* field = values_.at(static_cast<std::size_t>(row));
    const int caret = field->cursorPosition();
    field->setText(text);
    field->setCursorPosition(caret);
    look::setAlertFrame(field, alert);
    field->setToolTip(tip);
}

void ResultsGroup::showResults() {
    shown_ = true;
    for (int i = 0; i < RowCount; ++i) {
        const QString text = valueText(i);
        // The whole value with its unit: the field is too narrow for most values.
        setValue(i, text,
                 text.isEmpty() ? QString::fromUtf8(NotCalculatedTip)
                                : text + QLatin1Char(' ') + toQString(unitOf(i)),
                 text.isEmpty());
        values_.at(static_cast<std::size_t>(i))->setFocusPolicy(Qt::StrongFocus);
    }
    const QString governing = governingText();
    governing_->setText(QStringLiteral("Определяющее условие: ") +
                        (governing.isEmpty() ? QStringLiteral("не рассчитано") : governing));
    look::fitLabel(governing_, governingBox.width());

    // The end span of the formulas may be larger than the accepted one: it stays on show, as
    // the formulas give it, but struck through and with the span to lay out with.
    const AcceptedSpans accepted = acceptedSpans(results_);
    const auto endSpan = results_.findByCaption(captionOf(endSpanRow));
    endSpanOverruled_ = endSpan && accepted.endSpan && *endSpan > *accepted.endSpan;
    QLineEdit* end = values_.at(endSpanRow);
    QFont font = end->font();
    font.setStrikeOut(endSpanOverruled_);
    end->setFont(font);
    if (endSpanOverruled_)
        end->setToolTip(QStringLiteral("больше принятого крайнего пролёта — принимайте %1 %2")
                            .arg(realText(accepted.endSpan), toQString(AcceptedEndSpanEntry.unit)));
    paintValue(endSpanRow);
    showAcceptedSpans();
}

void ResultsGroup::showNotCalculated() {
    shown_ = false;
    outOfDate_ = false;
    endSpanOverruled_ = false;
    for (int i = 0; i < RowCount; ++i) {
        setValue(i, QString(), QString::fromUtf8(NotYetCalculatedTip), false);
        paintValue(i);
    }
    QFont font = values_.at(endSpanRow)->font();
    font.setStrikeOut(false);
    values_.at(endSpanRow)->setFont(font);
    governing_->setText(QStringLiteral("Определяющее условие: ") +
                        QString::fromUtf8(NotYetCalculatedTip));
    acceptedSpansText_.clear();
    for (int i = 0; i < ResultCount; ++i) {
        captions_.at(static_cast<std::size_t>(i))->setToolTip(QString());
        units_.at(static_cast<std::size_t>(i))->setToolTip(QString());
    }
}

void ResultsGroup::setOutOfDate(bool outOfDate) {
    outOfDate = outOfDate && shown_;
    if (outOfDate == outOfDate_) return;
    outOfDate_ = outOfDate;
    for (int i = 0; i < RowCount; ++i)
        paintValue(i);
}

bool ResultsGroup::isMarkedNotCalculated(int row) const {
    return look::hasAlertFrame(values_.at(static_cast<std::size_t>(row)));
}

void ResultsGroup::paintValue(int row) {
    QLineEdit* value = values_.at(static_cast<std::size_t>(row));
    if (rows[row].dark)
        look::paint(value, outOfDate_ ? staleDark : look::activeCaption,
                    outOfDate_                               ? staleDarkText
                    : row == endSpanRow && endSpanOverruled_ ? overruledText
                                                             : look::yellow);
    else
        look::paint(value, outOfDate_ ? staleLight : look::lightBlue,
                    outOfDate_ ? staleLightText : look::black);
}

QString ResultsGroup::resultsText() const {
    QString text;
    for (int i = 0; i < RowCount; ++i)
        text += toQString(captionOf(i)) + QLatin1Char('\t') + valueText(i) + QLatin1Char('\t') +
                toQString(unitOf(i)) + QLatin1Char('\n');
    return text + QStringLiteral("Определяющее условие\t") +
           (shown_ ? governingText() : QString()) + QLatin1Char('\n');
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
               (value ? realText(value) + QLatin1Char(' ') + toQString(entry.unit)
                      : QStringLiteral("не рассчитано"));
    };
    acceptedSpansText_ = line(AcceptedSpanEntry, accepted.span) + QLatin1Char('\n') +
                         line(AcceptedEndSpanEntry, accepted.endSpan) + QLatin1Char('\n') +
                         QStringLiteral("Определяющее условие: ") +
                         (accepted.governing ? toQString(governingCondition(*accepted.governing))
                                             : QStringLiteral("не рассчитано"));
    for (int i = 0; i < ResultCount; ++i) {
        if (!isSpan(static_cast<Result>(i))) continue;
        captions_.at(static_cast<std::size_t>(i))->setToolTip(acceptedSpansText_);
        units_.at(static_cast<std::size_t>(i))->setToolTip(acceptedSpansText_);
    }
}

} // namespace proletnik
