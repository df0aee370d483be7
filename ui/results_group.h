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
    // text, or nothing for a result that has never been computed.
    void showResults();

    QLineEdit* valueField(int row) const { return values_.at(row); }
    QLabel* captionLabel(int row) const { return captions_.at(row); }

private:
    const ResultSet& results_;
    std::array<QLabel*, 10> captions_{};
    std::array<QLineEdit*, 10> values_{};
};

} // namespace proletnik
