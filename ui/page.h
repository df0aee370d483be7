#pragma once

#include <QGroupBox>
#include <QRect>

class QLabel;

namespace proletnik {

class NumericField;
class ParameterEdit;
enum class ParameterKind;

// One of the three pages stacked over the tab strip's area: a white frame without a
// caption. The main window sends Show when the page's tab is chosen.
class Page : public QGroupBox {
    Q_OBJECT
public:
    static constexpr QRect Area{10, 25, 394, 320};

    explicit Page(QWidget* parent = nullptr);

    // Brings the page to the front; a page may do more on being shown.
    virtual void showPage();

protected:
    // A bold caption or unit label at `box`, allowed to grow up to `rightLimit`
    // when the system's font is wider than the layout's.
    QLabel* addLabel(const QString& text, const QRect& box, int rightLimit,
                     const QColor& textColour);
    // A parameter's edit box at `box`: read-only for a field only a selector fills,
    // disabled for a fixed one.
    ParameterEdit* addParameterEdit(NumericField& field, ParameterKind kind, const QRect& box,
                                    const QColor& background, const QColor& textColour);
};

} // namespace proletnik
