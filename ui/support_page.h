#pragma once

#include "ui/page.h"

#include <memory>

class QTableWidget;

namespace proletnik {

class MessageSink;
class SharedValues;
class SupportSelection;

// The page "Диаметры опор": the table of support pipe sizes. Every time the page is
// shown it highlights the row that suits the current outer diameter of the pipeline,
// or warns that the diameter is beyond the table.
class SupportPage : public Page {
    Q_OBJECT
public:
    SupportPage(SharedValues& shared, MessageSink& messages, QWidget* parent = nullptr);
    ~SupportPage() override;

    // Brings the page to the front, then runs the selection.
    void showPage() override;

    // Deselects any row, then selects, focuses and scrolls to `row`, keeping the
    // column of the current cell (the first until the user clicks another).
    void selectRow(int row);

    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
    std::unique_ptr<SupportSelection> selection_;
};

} // namespace proletnik
