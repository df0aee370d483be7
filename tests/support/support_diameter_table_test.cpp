#include "support/support_diameter_table.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

using T = SupportDiameterTable;

// The captions mix scripts in ways that look alike on screen: check the bytes.
TEST(SupportDiameterTable, FirstCaptionIsLatinDCyrillicUAndABlank) {
    EXPECT_EQ(T::Columns[0].caption, "D\xD1\x83 ");
}

TEST(SupportDiameterTable, SizesUseTheCyrillicLetterKha) {
    for (int r = 0; r < T::RowCount; ++r)
        for (int c = 1; c < T::ColumnCount; ++c) {
            const std::string cell(T::Rows[r][c]);
            EXPECT_NE(cell.find("\xD1\x85"), std::string::npos) << "row " << r << " col " << c;
            EXPECT_EQ(cell.find('x'), std::string::npos) << "row " << r << " col " << c;
        }
}

TEST(SupportDiameterTable, RowsFollowTheNominalBores) {
    const char* bores[] = {"50", "65", "80", "100", "150", "200"};
    for (int r = 0; r < T::RowCount; ++r)
        EXPECT_EQ(T::Rows[r][0], bores[r]) << "row " << r;
    // The last row is the one whose fixed support differs from the sliding one.
    EXPECT_EQ(T::Rows[5][1], "159х4,5");
    EXPECT_EQ(T::Rows[5][3], "219х5,0");
    EXPECT_EQ(T::Rows[2][1], "89х3,5");
}

TEST(SupportDiameterTable, ColumnGroupsCoverEveryColumnOnce) {
    int next = 0;
    for (const auto& g : T::ColumnGroups) {
        EXPECT_EQ(g.firstColumn, next) << g.text;
        next += g.columnCount;
    }
    EXPECT_EQ(next, T::ColumnCount);
    EXPECT_EQ(T::ColumnGroups[1].text, "Скользящая опора");
}

TEST(SupportDiameterTable, WidthsAndTexts) {
    const int widths[] = {51, 75, 94, 72, 89};
    for (int c = 0; c < T::ColumnCount; ++c)
        EXPECT_EQ(T::Columns[c].width, widths[c]) << "column " << c;
    EXPECT_EQ(T::Columns[2].caption, "h 3,5м и выше");
    EXPECT_EQ(T::Title, "Выбор диаметров труб для опор");
    EXPECT_EQ(T::Note, "Рекомендуемые диаметры опор выделены в таблице");
}

} // namespace
} // namespace proletnik
