#pragma once

#include <QGroupBox>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;

namespace proletnik {

class ResultSet;

// The group "Результаты расчета": one row per result with its caption, its value and
// its unit. The three spans, the results that matter most, stand out in bold yellow
// on dark blue. The fields are narrower than most values: a field's tooltip shows its
// whole value with the unit, and the values can be copied, one or all ten.
class ResultsGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr QRect Area{10, 382, 395, 272};

    explicit ResultsGroup(const ResultSet& results, QWidget* parent = nullptr);

    // Refreshes every value from the results, keeping each field's caret: the value's
    // text, or nothing, framed in red, for a result the calculation gave no value.
    void showResults();

    // Greys the values while the inputs differ from those they were calculated from, so that
    // no result passes for one of the inputs on screen. Nothing is greyed before a first show.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return outOfDate_; }
    // Whether the row's value is framed as not calculated.
    bool isMarkedNotCalculated(int row) const;

    static constexpr const char* NotCalculatedTip = "Не рассчитано: проверьте исходные данные";

    // The ten results as lines of caption, value and unit separated by tabs, the value
    // empty where there is none: the text of the command line's calculation.
    QString resultsText() const;
    // «Копировать результаты»: that text to the clipboard. Ctrl+C in a value field does it.
    void copyResults() const;
    // The whole value of one row to the clipboard, without its unit.
    void copyValue(int row) const;

    // The context menus: of a value field (its value, or all of them) and of the group.
    std::unique_ptr<QMenu> valueMenu(int row);
    std::unique_ptr<QMenu> groupMenu();

    QLineEdit* valueField(int row) const { return values_.at(row); }
    QLabel* captionLabel(int row) const { return captions_.at(row); }
    QLabel* unitLabel(int row) const { return units_.at(row); }

    // The accepted spans and the governing condition, as the three span rows' captions and
    // units show them on hover; empty before the first show.
    QString acceptedSpansText() const { return acceptedSpansText_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintValue(int row);
    void showAcceptedSpans();
    // The text of a row's value as it is shown after a calculation.
    QString valueText(int row) const;

    const ResultSet& results_;
    bool shown_ = false;
    bool outOfDate_ = false;
    QString acceptedSpansText_;
    std::array<QLabel*, 10> captions_{};
    std::array<QLabel*, 10> units_{};
    std::array<QLineEdit*, 10> values_{};
};

} // namespace proletnik
