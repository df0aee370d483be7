#pragma once

#include <QAbstractButton>

namespace proletnik {

// The flat text button that leads to the maker's web site: navy text on cream in a
// light-blue frame.
class SiteButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SiteButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

} // namespace proletnik
