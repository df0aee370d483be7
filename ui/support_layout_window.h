#pragma once

#include "support/span_table.h"
#include "support/support_layout.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace proletnik {

class MessageSink;
class SupportLayoutModel;

// The drawing of a layout, drawn as the command line draws it; the reason where there is none.
class SupportLayoutView : public QWidget {
    Q_OBJECT
public:
    explicit SupportLayoutView(QWidget* parent = nullptr);
    void setLayout(const LayoutAnswer& answer);
    const std::optional<SupportLayout>& layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SupportLayout> layout_;
    QString reason_;
};

// «Раскладка опор»: the supports of a straight run between two fixed supports for the inputs of
// the main window, as a drawing above a table of the supports with both loads, from the run's
// length and, when given, the temperature range; «Сохранить…» writes the table as CSV and the
// drawing as SVG or PNG. It follows the main window's inputs; closing it only hides it.
class SupportLayoutWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QRect StartGeometry{470, 135, 1000, 680};
    static constexpr const char* Caption = "Раскладка опор";
    static constexpr const char* StartLength = "100";

    explicit SupportLayoutWindow(MessageSink& messages, QWidget* parent = nullptr);
    ~SupportLayoutWindow() override;

    // Lays the run out again for these inputs.
    void refresh(const SpanTableInputs& inputs);

    // The layout on show, or the reason there is none.
    const LayoutAnswer& answer() const { return answer_; }
    // The run its fields describe; none while they hold no run (empty or refused).
    const std::optional<LayoutRequest>& request() const { return request_; }

    // Writes the table (.csv, UTF-8) or the drawing (.svg, .png) by the name's extension; a
    // failure is told in a box. True when the file was written.
    bool saveTo(const QString& path);

    // What «Сохранить…» asks for the file: the program asks the user; tests answer themselves.
    void setFileChooser(std::function<QString()> chooser) { chooseFile_ = std::move(chooser); }

    QLineEdit* lengthEdit() const { return length_; }
    QLineEdit* temperatureEdit() const { return temperature_; }
    SupportLayoutModel* model() const { return model_; }
    QTableView* tableView() const { return table_; }
    SupportLayoutView* drawingView() const { return drawing_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* saveButton() const { return save_; }

signals:
    // A new layout, or none, is on show.
    void layoutChanged();

private:
    void layOut();
    QString askForFile();

    MessageSink& messages_;
    SpanTableInputs inputs_ = SpanTableInputs::defaults();
    LayoutAnswer answer_;
    std::optional<LayoutRequest> request_;
    QLineEdit* length_ = nullptr;
    QLineEdit* temperature_ = nullptr;
    QLabel* summary_ = nullptr;
    SupportLayoutView* drawing_ = nullptr;
    SupportLayoutModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* save_ = nullptr;
    std::function<QString()> chooseFile_;
};

// The text of a length or temperature field as a number: blanks around it ignored, a decimal
// comma read as the point. None for an empty text; the refusal for a text that is no number.
struct FieldNumber {
    std::optional<double> value;
    QString refusal;
};
FieldNumber readFieldNumber(const QString& text, const QString& what);

} // namespace proletnik
