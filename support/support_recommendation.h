#pragma once

// The recommended support pipes as one line of plain text, for tables and sheets.

#include "support/diameter_band.h"

#include <optional>
#include <string>

namespace proletnik {

// A support-table row named for what it is: the band of outer diameters it serves and the row
// of the table, never as a bore the pipeline would have. "для D не менее 159 и менее 219 мм
// (строка Dу 200 таблицы)"; the first row "для D менее 59 мм (строка Dу 50 таблицы)". Band 0 to
// 5.
std::string supportRowName(int band);
// The same for a table cell: "D 159–219 мм (строка Dу 200)", "D < 59 мм (строка Dу 50)".
std::string supportRowShortName(int band);

// "Для D не менее 70 и менее 90 мм (строка Dу 80 таблицы): скользящая опора h 0,6-3,5м
// 89х3,5, h 3,5м и выше 114х4; неподвижная опора h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4"; the
// warning text of the support selection when the diameter is beyond the table; why there is
// none without a diameter (or for a pipe that was refused).
std::string supportRecommendationText(const std::optional<DiameterBand>& band);

// The four support pipes of a row, as they read inside a sentence: "скользящая опора
// h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4; неподвижная опора h 0,6-3,5м 89х3,5, h 3,5м и выше
// 114х4". Band 0 to 5.
std::string supportPipesText(int band);

inline constexpr const char* NoDiameterSupportText =
    "Диаметры опор не подобраны: наружный диаметр газопровода не задан.";

} // namespace proletnik
