#include "drawing/sheet_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace proletnik {

namespace {

// One piece of the flow of the root frame: a paragraph or a whole table.
struct Piece {
    QTextBlock block;            // a paragraph
    QTextFrame* frame = nullptr; // or a table
    QRectF rect;
    double headBottom = 0; // a table: the foot of its header and first row; else of the piece
    bool keepWithNext = false;
    bool breaksBefore = false; // already begins a page by its format
};

// The foot of a table's header rows and the row after them, which a heading keeps with.
double headBottom(QTextTable* table, QAbstractTextDocumentLayout* layout, const QRectF& whole) {
    const int rows = std::min(table->rows(), table->format().headerRowCount() + 1);
    double bottom = whole.top();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (it.currentBlock().isValid())
                    bottom =
                        std::max(bottom, layout->blockBoundingRect(it.currentBlock()).bottom());
        }
    return bottom > whole.top() ? bottom : whole.bottom();
}

std::vector<Piece> piecesOf(QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    std::vector<Piece> pieces;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        Piece piece;
        if (QTextFrame* frame = it.currentFrame()) {
            piece.frame = frame;
            piece.rect = layout->frameBoundingRect(frame);
            auto* table = qobject_cast<QTextTable*>(frame);
            piece.headBottom = table ? headBottom(table, layout, piece.rect) : piece.rect.bottom();
            piece.breaksBefore =
                frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        } else {
            const QTextBlock block = it.currentBlock();
            // The empty paragraphs between tables hold nothing to keep.
            if (!block.isValid() || block.text().trimmed().isEmpty()) continue;
            piece.block = block;
            piece.rect = layout->blockBoundingRect(block);
            piece.headBottom = piece.rect.bottom();
            const int state = std::max(block.userState(), 0); // -1: none set
            piece.keepWithNext = state & KeepWithNextState;
            if (state & KeepWithPreviousState && !pieces.empty()) pieces.back().keepWithNext = true;
            piece.breaksBefore =
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

void breakBefore(const Piece& piece) {
    if (piece.frame) {
        QTextFrameFormat format = piece.frame->frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        piece.frame->setFrameFormat(format);
        return;
    }
    QTextBlockFormat format = piece.block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(piece.block).setBlockFormat(format);
}

// The first piece before which the flow must go on to a new page, or none.
std::optional<std::size_t> firstBreakNeeded(const std::vector<Piece>& pieces, double pageHeight) {
    // A border on a page's last pixel still belongs to that page.
    constexpr double Slack = 0.5;
    const auto page = [pageHeight](double y) {
        return static_cast<long>(std::floor(y / pageHeight));
    };
    for (std::size_t first = 0; first < pieces.size();) {
        std::size_t last = first;
        while (last + 1 < pieces.size() && pieces[last].keepWithNext)
            ++last;
        const double top = pieces[first].rect.top();
        double bottom = pieces[last].rect.bottom();
        if (bottom - top > pageHeight) {
            // Too long for any page: the pieces before the last with the start of the last.
            bottom = pieces[last].headBottom;
            if (last > first && bottom - top > pageHeight) bottom = pieces[last - 1].rect.bottom();
        }
        const bool crosses = page(top) != page(bottom - Slack);
        // A break only helps below something else on the same page.
        const bool startsItsPage = first == 0 || pieces[first].breaksBefore ||
                                   page(pieces[first - 1].rect.bottom() - Slack) < page(top);
        if (crosses && !startsItsPage && bottom - top <= pageHeight) return first;
        first = last + 1;
    }
    return std::nullopt;
}

} // namespace

int keepTogetherOnPages(QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    if (!(pageHeight > 0)) return 0;
    int breaks = 0;
    // Each round sets one break that was not there, before a piece below the first, so the
    // rounds end; the bound only guards against a layout that keeps moving pieces back up.
    for (int round = 0; round < 1000; ++round) {
        const std::vector<Piece> pieces = piecesOf(document);
        const auto at = firstBreakNeeded(pieces, pageHeight);
        if (!at) break;
        breakBefore(pieces[*at]);
        ++breaks;
    }
    return breaks;
}

} // namespace proletnik
