#pragma once

#include "ui/page.h"

class QTableWidget;

namespace proletnik {

class SupportSelection;

// The page "Диаметры опор": the table of support pipe sizes. Every time the page is
// shown it highlights the row that suits the current outer diameter of the pipeline,
// or warns that the diameter is beyond the table. The selection it runs is the program
// model's; the page does not own it.
class SupportPage : public Page {
    Q_OBJECT
public:
    explicit SupportPage(SupportSelection& selection, QWidget* parent = nullptr);
    ~SupportPage() override;

    // Brings the page to the front, then runs the selection.
    void showPage() override;

    // Deselects any row, then selects, focuses and scrolls to `row`, keeping the
    // column of the current cell (the first until the user clicks another).
    void selectRow(int row);

    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
    SupportSelection& selection_;
};

} // namespace proletnik
