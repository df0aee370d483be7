#pragma once

// The recommended support pipes as one line of plain text, for tables and sheets.

#include "support/diameter_band.h"

#include <optional>
#include <string>

namespace proletnik {

// "Dу 80: скользящая опора h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4; неподвижная опора
// h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4"; the warning text of the support selection when the
// diameter is beyond the table; why there is none without a diameter.
std::string supportRecommendationText(const std::optional<DiameterBand>& band);

inline constexpr const char* NoDiameterSupportText =
    "Диаметры опор не подобраны: наружный диаметр газопровода не задан.";

} // namespace proletnik
