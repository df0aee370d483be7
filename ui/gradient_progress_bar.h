#pragma once

#include <QWidget>

namespace proletnik {

// A progress bar whose filled part, from the left, shades from light blue at the top
// to navy at the bottom, over a light-green trough.
class GradientProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 28;

    explicit GradientProgressBar(QWidget* parent = nullptr);

    int value() const { return value_; }
    // Clamped to Minimum..Maximum; repaints.
    void setValue(int value);

    QSize sizeHint() const override { return {220, 25}; }

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = Minimum;
};

} // namespace proletnik
