#include "ui/span_table_window.h"

#include "document/document_writer.h"
#include "eval/message_sink.h"
#include "report/span_table_csv.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"
#include "ui/outer_geometry.h"
#include "ui/screen_fit.h"
#include "ui/span_table_model.h"
#include "ui/user_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace proletnik {

SpanChartView::SpanChartView(QWidget* parent) : QWidget(parent) {
    // Small enough that the window, table and button included, fits a laptop screen at 200 %;
    // the chart scales its drawing to what it is given.
    setMinimumSize(320, 160);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpanChartView::setRows(const std::vector<SpanTableRow>& rows) {
    chart_ = SpanChart(rows);
    update();
}

void SpanChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chart_.paint(painter, QRectF(rect()));
}

SpanTableWindow::SpanTableWindow(MessageSink& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), messages_(messages) {
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(programIcon());

    note_ = new QLabel(
        QStringLiteral("Пролёты распространённых стальных газовых труб при исходных данных "
                       "главного окна; наружный диаметр и толщину стенки задаёт каждая строка."),
        this);
    note_->setWordWrap(true);

    chart_ = new SpanChartView(this);
    model_ = new SpanTableModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(chart_);
    splitter->addWidget(table_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    save_ = new QPushButton(QStringLiteral("Сохранить…"), this);
    save_->setToolTip(QStringLiteral("Таблица в CSV, график в SVG или PNG"));
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile_ ? chooseFile_() : askForFile();
        if (!path.isEmpty()) saveTo(path);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note_, 1);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Beside the main window; on a screen too small for it, within what the screen has.
    const QScreen* screen = QGuiApplication::screenAt(StartGeometry.center());
    if (!screen) screen = this->screen();
    setOuterGeometry(this, screen ? fitWithin(StartGeometry, screen->availableGeometry(), 0).outer
                                  : StartGeometry);
}

SpanTableWindow::~SpanTableWindow() = default;

void SpanTableWindow::refresh(const SpanTableInputs& inputs) {
    SpanTable table(inputs);
    std::vector<SpanTableRow> rows = table.calculate(CommonPipeSizes);
    chart_->setRows(rows);
    model_->setRows(std::move(rows));
    table_->resizeColumnsToContents();
    ++refreshes_;
}

QString SpanTableWindow::askForFile() {
    const QString csv = QStringLiteral("Таблица CSV (*.csv)");
    const QString svg = QStringLiteral("График SVG (*.svg)");
    const QString png = QStringLiteral("График PNG (*.png)");
    QString filter = csv;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить таблицу пролётов"),
        QDir(userFilesFolder()).filePath(QStringLiteral("Таблица пролётов.csv")),
        QStringList{csv, svg, png}.join(QStringLiteral(";;")), &filter);
    // A name without an extension takes that of the chosen kind of file.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == svg   ? QStringLiteral(".svg")
                : filter == png ? QStringLiteral(".png")
                                : QStringLiteral(".csv");
    return path;
}

bool SpanTableWindow::saveTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::optional<QString> reason;
    if (suffix == QLatin1String("csv")) {
        // With the byte-order mark a spreadsheet reads the Cyrillic texts as UTF-8.
        const std::string csv = "\xEF\xBB\xBF" + spanTableCsv(model_->rows());
        if (const auto error = fileDocumentWriter().write(
                path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size()))))
            reason = error->reason;
    } else if (suffix == QLatin1String("svg") || suffix == QLatin1String("png")) {
        reason = chart_->chart().save(path);
    } else {
        reason = QStringLiteral("таблица сохраняется как .csv, график — как .svg или .png");
    }
    if (!reason) return true;
    const QString text = QStringLiteral("Не удалось сохранить файл «%1»: %2")
                             .arg(QDir::toNativeSeparators(path), *reason);
    messages_.showMessage(text.toStdString(), "ОШИБКА!!!", MessageIcon::None);
    return false;
}

} // namespace proletnik
