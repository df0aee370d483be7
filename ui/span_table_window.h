#pragma once

#include "drawing/span_chart.h"
#include "support/span_table.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace proletnik {

class MessageSink;
class SpanTableModel;

// The chart of the span table, drawn as the command line draws it.
class SpanChartView : public QWidget {
    Q_OBJECT
public:
    explicit SpanChartView(QWidget* parent = nullptr);
    void setRows(const std::vector<SpanTableRow>& rows);
    const SpanChart& chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpanChart chart_{std::vector<SpanTableRow>{}};
};

// «Таблица пролётов»: the spans of the common pipe sizes for the inputs of the main window
// (all but the outer diameter and the wall, which each size brings), as a chart above a table,
// with «Сохранить…» for the table as CSV and the chart as SVG or PNG. Closing it only hides it.
class SpanTableWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QRect StartGeometry{470, 105, 1000, 700};
    static constexpr const char* Caption = "Таблица пролётов";

    explicit SpanTableWindow(MessageSink& messages, QWidget* parent = nullptr);
    ~SpanTableWindow() override;

    // Calculates every size again from these inputs and shows the new rows.
    void refresh(const SpanTableInputs& inputs);

    // Writes the table (.csv, UTF-8) or the chart (.svg, .png) by the name's extension; a
    // failure is told in a box. True when the file was written.
    bool saveTo(const QString& path);

    // What «Сохранить…» asks for the file: the program asks the user; tests answer themselves.
    // An empty answer saves nothing.
    void setFileChooser(std::function<QString()> chooser) { chooseFile_ = std::move(chooser); }

    SpanTableModel* model() const { return model_; }
    QTableView* tableView() const { return table_; }
    SpanChartView* chartView() const { return chart_; }
    QPushButton* saveButton() const { return save_; }
    int refreshCount() const { return refreshes_; }

private:
    QString askForFile();

    MessageSink& messages_;
    SpanTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    SpanChartView* chart_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* note_ = nullptr;
    std::function<QString()> chooseFile_;
    int refreshes_ = 0;
};

} // namespace proletnik
