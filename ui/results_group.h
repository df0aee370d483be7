#pragma once

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

namespace proletnik {

class ResultSet;

// The group "Результаты расчета": one row per result with its caption, its value and
// its unit. The three spans, the results that matter most, stand out in bold yellow
// on dark blue.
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

    QLineEdit* valueField(int row) const { return values_.at(row); }
    QLabel* captionLabel(int row) const { return captions_.at(row); }

private:
    void paintValue(int row);

    const ResultSet& results_;
    bool shown_ = false;
    bool outOfDate_ = false;
    std::array<QLabel*, 10> captions_{};
    std::array<QLineEdit*, 10> values_{};
};

} // namespace proletnik
