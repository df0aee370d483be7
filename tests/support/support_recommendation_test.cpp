#include "support/support_recommendation.h"

#include "eval/text_to_real.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

// A row of the support table is named for the outer diameters it serves and as a row of the
// table: a 159 mm pipe is in the row headed «200», which is no bore that pipe has.
TEST(SupportRecommendation, RowsAreNamedForTheirBandOfDiameters) {
    const struct {
        int band;
        const char* name;
        const char* shortName;
    } rows[] = {
        {0, "для D менее 59 мм (строка Dу 50 таблицы)", "D < 59 мм (строка Dу 50)"},
        {1, "для D не менее 59 и менее 70 мм (строка Dу 65 таблицы)", "D 59–70 мм (строка Dу 65)"},
        {2, "для D не менее 70 и менее 90 мм (строка Dу 80 таблицы)", "D 70–90 мм (строка Dу 80)"},
        {3, "для D не менее 90 и менее 108 мм (строка Dу 100 таблицы)",
         "D 90–108 мм (строка Dу 100)"},
        {4, "для D не менее 108 и менее 159 мм (строка Dу 150 таблицы)",
         "D 108–159 мм (строка Dу 150)"},
        {5, "для D не менее 159 и менее 219 мм (строка Dу 200 таблицы)",
         "D 159–219 мм (строка Dу 200)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(supportRowName(row.band), row.name);
        EXPECT_EQ(supportRowShortName(row.band), row.shortName);
    }
    EXPECT_EQ(supportRecommendationText(DiameterBand::classify(TextToReal("0.108").value)),
              "Для D не менее 108 и менее 159 мм (строка Dу 150 таблицы): скользящая опора "
              "h 0,6-3,5м 114х4, h 3,5м и выше 159х4,5; неподвижная опора h 0,6-3,5м 114х4, "
              "h 3,5м и выше 159х4,5");
    EXPECT_EQ(supportRecommendationText(std::nullopt), NoDiameterSupportText);
}

} // namespace
} // namespace proletnik
