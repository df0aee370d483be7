#include "ui/support_layout_window.h"

#include "calc/numeric_field.h"
#include "calc/real_to_text.h"
#include "document/document_writer.h"
#include "drawing/support_layout_drawing.h"
#include "eval/message_sink.h"
#include "report/support_layout_csv.h"
#include "ui/desktop_setup.h"
#include "ui/outer_geometry.h"
#include "ui/screen_fit.h"
#include "ui/support_layout_model.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace proletnik {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The run in words under the fields: its spans, loads, largest moment and elongation, then
// each warning; or why there is no layout.
QString summaryText(const LayoutAnswer& answer) {
    if (!answer.layout) return answer.refusal.empty() ? QString() : text(answer.refusal);
    const SupportLayout& run = *answer.layout;
    QString out = QStringLiteral("Крайние пролёты по %1 м").arg(text(millimetreText(run.endSpan)));
    if (run.middleSpanCount > 0)
        out += QStringLiteral(", средние пролёты %1 × %2 м")
                   .arg(run.middleSpanCount)
                   .arg(text(millimetreText(run.middleSpan)));
    out += QStringLiteral(" (принятый пролёт %1 м); опор: %2. qв = %3 Н/м, qг = %4 Н/м. "
                          "Наибольший изгибающий момент %5 Н·м на отметке %6 м.")
               .arg(text(millimetreText(run.acceptedSpan)))
               .arg(run.supports.size())
               .arg(text(tenthText(run.verticalLoad)), text(tenthText(run.horizontalLoad)),
                    text(tenthText(run.maxMoment.value)),
                    text(millimetreText(run.maxMoment.position)));
    if (run.elongation && run.temperatureRange)
        out += QStringLiteral(" Температурное удлинение участка ΔL = %1 мм при Δt = %2 °C.")
                   .arg(text(tenthText(*run.elongation * 1000)),
                        text(RealToText(*run.temperatureRange)));
    for (const auto& warning : run.warnings)
        out += QStringLiteral("\nВнимание: ") + text(warning);
    return out;
}

} // namespace

FieldNumber readFieldNumber(const QString& fieldText, const QString& what) {
    QString trimmed = fieldText.trimmed();
    if (trimmed.isEmpty()) return {};
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> value = numberTextValue(trimmed.toStdString());
    if (!value) return {std::nullopt, QStringLiteral("%1: «%2» — не число.").arg(what, fieldText)};
    return {value, {}};
}

SupportLayoutView::SupportLayoutView(QWidget* parent) : QWidget(parent) {
    // The window asks for more height where the screen has it; the drawing scales to what it
    // is given.
    setMinimumSize(320, 100);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SupportLayoutView::setLayout(const LayoutAnswer& answer) {
    layout_ = answer.layout;
    reason_ = text(answer.refusal);
    update();
}

void SupportLayoutView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (layout_) {
        // The drawing's texts no smaller than the window's own.
        const double scale = std::min(height() / 800.0, width() / 1600.0);
        const double wanted = QFontInfo(font()).pixelSize();
        SupportLayoutDrawing drawing(*layout_);
        if (scale > 0) drawing.setTextScale(std::clamp(wanted / (21 * scale), 1.0, 2.0));
        drawing.paint(painter, QRectF(rect()));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                     reason_);
}

SupportLayoutWindow::SupportLayoutWindow(MessageSink& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), messages_(messages) {
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(programIcon());

    length_ = new QLineEdit(QString::fromUtf8(StartLength), this);
    length_->setToolTip(QStringLiteral("Длина прямого участка между двумя неподвижными опорами"));
    temperature_ = new QLineEdit(this);
    temperature_->setPlaceholderText(QStringLiteral("не задан"));
    temperature_->setToolTip(
        QStringLiteral("Расчётный перепад температур; с ним — температурное удлинение участка"));
    auto* fields = new QGridLayout;
    auto* lengthLabel =
        new QLabel(QStringLiteral("Длина участка между неподвижными опорами L, м:"), this);
    lengthLabel->setBuddy(length_);
    auto* temperatureLabel = new QLabel(QStringLiteral("Перепад температур Δt, °C:"), this);
    temperatureLabel->setBuddy(temperature_);
    fields->addWidget(lengthLabel, 0, 0);
    fields->addWidget(length_, 0, 1);
    fields->addWidget(temperatureLabel, 0, 2);
    fields->addWidget(temperature_, 0, 3);
    fields->setColumnStretch(4, 1);

    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    // Its whole text before the drawing and the table, which share what room is left.
    summary_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    drawing_ = new SupportLayoutView(this);
    model_ = new SupportLayoutModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Five short columns share the window's width.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(drawing_);
    splitter->addWidget(table_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    save_ = new QPushButton(QStringLiteral("Сохранить…"), this);
    save_->setToolTip(QStringLiteral("Таблица опор в CSV, чертёж в SVG или PNG"));
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile_ ? chooseFile_() : askForFile();
        if (!path.isEmpty()) saveTo(path);
    });
    auto* note = new QLabel(
        QStringLiteral("Неразрезная балка на жёстких опорах, свободно поворачивающаяся над "
                       "каждой опорой, без моментов на концах участка; лёд не учитывается, как "
                       "и в суммарной нагрузке. Пока окно открыто, расчётный лист содержит "
                       "раздел «Раскладка опор» для этого участка."),
        this);
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(save_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(summary_);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(length_, &QLineEdit::textChanged, this, &SupportLayoutWindow::layOut);
    connect(temperature_, &QLineEdit::textChanged, this, &SupportLayoutWindow::layOut);

    const QScreen* screen = QGuiApplication::screenAt(StartGeometry.center());
    if (!screen) screen = this->screen();
    // The drawing asks for room to be read where the screen has it, and for less on a screen
    // too low for that (a laptop's at 200 %), so that the window keeps within it.
    if (screen && screen->availableGeometry().height() >= 500) drawing_->setMinimumHeight(200);
    setOuterGeometry(this, screen ? fitWithin(StartGeometry, screen->availableGeometry(), 0).outer
                                  : StartGeometry);
    layOut();
}

SupportLayoutWindow::~SupportLayoutWindow() = default;

void SupportLayoutWindow::refresh(const SpanTableInputs& inputs) {
    inputs_ = inputs;
    layOut();
}

void SupportLayoutWindow::layOut() {
    const FieldNumber length = readFieldNumber(length_->text(), QStringLiteral("Длина участка"));
    const FieldNumber range =
        readFieldNumber(temperature_->text(), QStringLiteral("Перепад температур"));
    answer_ = LayoutAnswer{};
    request_.reset();
    if (!length.refusal.isEmpty() || !range.refusal.isEmpty()) {
        answer_.refusal = (length.refusal.isEmpty() ? range.refusal : length.refusal).toStdString();
        answer_.requestRefused = true;
    } else if (!length.value) {
        answer_.refusal = "Введите длину участка между неподвижными опорами, м.";
        answer_.requestRefused = true;
    } else {
        answer_ = layOutSupports(LayoutRequest{*length.value, range.value}, inputs_);
        if (!answer_.requestRefused) request_ = LayoutRequest{*length.value, range.value};
    }
    model_->setLayout(answer_.layout);
    drawing_->setLayout(answer_);
    summary_->setText(summaryText(answer_));
    summary_->setStyleSheet(answer_.layout ? QString() : QStringLiteral("color: rgb(160, 0, 0);"));
    emit layoutChanged();
}

QString SupportLayoutWindow::askForFile() {
    const QString csv = QStringLiteral("Таблица опор CSV (*.csv)");
    const QString svg = QStringLiteral("Чертёж SVG (*.svg)");
    const QString png = QStringLiteral("Чертёж PNG (*.png)");
    QString filter = csv;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить раскладку опор"),
        QDir::current().filePath(QStringLiteral("Раскладка опор.csv")),
        QStringList{csv, svg, png}.join(QStringLiteral(";;")), &filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == svg   ? QStringLiteral(".svg")
                : filter == png ? QStringLiteral(".png")
                                : QStringLiteral(".csv");
    return path;
}

bool SupportLayoutWindow::saveTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::optional<QString> reason;
    if (!answer_.layout) {
        reason = QStringLiteral("раскладки опор нет: %1").arg(text(answer_.refusal));
    } else if (suffix == QLatin1String("csv")) {
        // With the byte-order mark a spreadsheet reads the file as UTF-8.
        const std::string csv = "\xEF\xBB\xBF" + supportLayoutCsv(*answer_.layout);
        if (const auto error = fileDocumentWriter().write(
                path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size()))))
            reason = error->reason;
    } else if (suffix == QLatin1String("svg") || suffix == QLatin1String("png")) {
        reason = SupportLayoutDrawing(*answer_.layout).save(path);
    } else {
        reason = QStringLiteral("таблица опор сохраняется как .csv, чертёж — как .svg или .png");
    }
    if (!reason) return true;
    const QString message = QStringLiteral("Не удалось сохранить файл «%1»: %2")
                                .arg(QDir::toNativeSeparators(path), *reason);
    messages_.showMessage(message.toStdString(), "ОШИБКА!!!", MessageIcon::None);
    return false;
}

} // namespace proletnik
