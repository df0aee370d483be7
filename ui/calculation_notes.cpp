#include "ui/calculation_notes.h"

#include "calc/input_selectors.h"
#include "calc/real_to_text.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

namespace proletnik {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString valueText(const std::optional<double>& value, std::string_view unit) {
    return value ? QString::fromStdString(RealToText(*value)) + QLatin1Char(' ') + fromUtf8(unit)
                 : QStringLiteral("—");
}

} // namespace

CalculationNotes::CalculationNotes(InputSelectors& selectors, QWidget* parent)
    : QWidget(parent), selectors_(selectors) {
    setFont(look::sansFont());
    look::paint(this, look::white, look::black);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    alongWalls_ = new QCheckBox(fromUtf8(AlongWallsCaption), this);
    alongWalls_->setToolTip(QStringLiteral("Газопровод проложен вдоль стен зданий и сооружений: "
                                           "проверка динамической устойчивости не требуется"));
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(alongWalls_);
    layout->addWidget(text_);
    showRoute();
    connect(alongWalls_, &QCheckBox::toggled, this, [this](bool walls) {
        const Route route = walls ? Route::Walls : Route::Open;
        if (selectors_.route() == route) return;
        selectors_.setRoute(route);
        emit routeChosen();
    });
    refresh();
}

void CalculationNotes::showRoute() {
    const QSignalBlocker quiet(alongWalls_);
    alongWalls_->setChecked(selectors_.route() == Route::Walls);
}

void CalculationNotes::showNotes(const std::vector<InputWarning>& warnings,
                                 const DynamicStability& stability) {
    warnings_ = warnings;
    stability_ = stability;
    calculated_ = true;
    refresh();
}

void CalculationNotes::clearNotes() {
    warnings_.clear();
    calculated_ = false;
    refresh();
}

void CalculationNotes::refresh() {
    QStringList lines;
    showsWarnings_ = calculated_ && !warnings_.empty();
    if (calculated_) {
        for (const auto& warning : warnings_)
            lines << QStringLiteral("<span style=\"color:#aa0000\"><b>Предупреждение.</b> ") +
                         fromUtf8(warning.message).toHtmlEscaped() + QStringLiteral("</span>");
        lines << QStringLiteral("<b>") +
                     fromUtf8(routeInfo(stability_.route).sentence).toHtmlEscaped() +
                     QStringLiteral(".</b>");
        // The reference values in short: their full captions and formulas are on the sheet.
        lines << (QStringLiteral("Справочно: f₁ = ") +
                  valueText(stability_.naturalFrequency, NaturalFrequencyEntry.unit) +
                  QStringLiteral(", v<sub>cr</sub> = ") +
                  valueText(stability_.criticalWindSpeed, CriticalWindSpeedEntry.unit) +
                  QStringLiteral(" (St = 0,2): сравните с ветром площадки."));
        lines << QStringLiteral("Вес обледенения — ") + fromUtf8(IceWeightNote) +
                     QStringLiteral(".");
    }
    text_->setText(lines.join(QStringLiteral("<br>")));
    text_->setVisible(calculated_);
    text_->setToolTip(calculated_ ? fromUtf8(NaturalFrequencyEntry.reading) + QLatin1Char('\n') +
                                        fromUtf8(CriticalWindSpeedEntry.reading)
                                  : QString());
}

int CalculationNotes::neededHeight() const {
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(Width)
                                         : sizeHint().height();
}

QString CalculationNotes::notesText() const {
    QTextDocument document;
    document.setHtml(text_->text());
    return document.toPlainText();
}

} // namespace proletnik
