#pragma once

#include <QGroupBox>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

namespace proletnik {

class ResultSet;

// The group "Результаты расчета": one row per result with its caption, its value and
// its unit, then the answer a designer lays the pipeline out with: the accepted span
// between intermediate supports and the accepted end span, framed, with the condition
// that governs them. The spans stand out in bold yellow on dark blue. A value wider than
// its field is cut short with "…"; the field's tooltip shows the whole value with the
// unit, and the values can be copied, one or all.
class ResultsGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr QRect Area{10, 382, 395, 350};
    // The ten results, then the two accepted spans.
    static constexpr int AcceptedSpanRow = 10;
    static constexpr int AcceptedEndSpanRow = 11;
    static constexpr int RowCount = 12;

    explicit ResultsGroup(const ResultSet& results, QWidget* parent = nullptr);

    // Refreshes every value from the results, keeping each field's caret: the value's
    // text, or nothing, framed in red, for a result the calculation gave no value.
    void showResults();
    // Empties every value without blaming the inputs: nothing has been calculated from them
    // yet (a file was just opened).
    void showNotCalculated();

    // Greys the values while the inputs differ from those they were calculated from, so that
    // no result passes for one of the inputs on screen. Nothing is greyed before a first show.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return outOfDate_; }
    // Whether results are on show (a calculation shown, not emptied since).
    bool hasResults() const { return shown_; }
    // Whether the row's value is framed as not calculated.
    bool isMarkedNotCalculated(int row) const;
    // Whether the end span of the formulas is shown struck through: it is larger than the
    // accepted end span, which is the one to lay out with.
    bool isEndSpanOverruled() const { return endSpanOverruled_; }

    static constexpr const char* NotCalculatedTip = "Не рассчитано: проверьте исходные данные";
    static constexpr const char* NotYetCalculatedTip = "ещё не рассчитано";

    // The ten results and the two accepted spans as lines of caption, value and unit
    // separated by tabs, the value empty where there is none, then the governing condition:
    // the text of the command line's calculation.
    QString resultsText() const;
    // «Копировать результаты»: that text to the clipboard. Ctrl+C in a value field does it.
    void copyResults() const;
    // The whole value of one row to the clipboard, without its unit.
    void copyValue(int row) const;

    // The context menus: of a value field (its value, or all of them) and of the group.
    std::unique_ptr<QMenu> valueMenu(int row);
    std::unique_ptr<QMenu> groupMenu();

    QLineEdit* valueField(int row) const { return values_.at(static_cast<std::size_t>(row)); }
    QLabel* captionLabel(int row) const { return captions_.at(static_cast<std::size_t>(row)); }
    QLabel* unitLabel(int row) const { return units_.at(static_cast<std::size_t>(row)); }
    // «Определяющее условие: …» under the accepted spans.
    QLabel* governingLabel() const { return governing_; }
    // The frame round the accepted spans.
    QFrame* answerFrame() const { return answerFrame_; }

    // The accepted spans and the governing condition, as the three span rows' captions and
    // units show them on hover; empty before the first show.
    QString acceptedSpansText() const { return acceptedSpansText_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintValue(int row);
    void showAcceptedSpans();
    void setValue(int row, const QString& text, const QString& tip, bool alert);
    // The text of a row's value as it is shown after a calculation.
    QString valueText(int row) const;
    QString governingText() const;

    const ResultSet& results_;
    bool shown_ = false;
    bool outOfDate_ = false;
    bool endSpanOverruled_ = false;
    QString acceptedSpansText_;
    std::array<QLabel*, RowCount> captions_{};
    std::array<QLabel*, RowCount> units_{};
    std::array<QLineEdit*, RowCount> values_{};
    QLabel* governing_ = nullptr;
    QFrame* answerFrame_ = nullptr;
};

} // namespace proletnik
