// The terrain and slope selectors list the lines of Str4.txt and Str5.txt, read at run time as
// they always were, while the fills and the command line name the entries from the tables in
// calc/reference_tables.h. This check holds the two together when the program is built: it
// embeds the resources' bytes and stops the build at the first line that differs.

#include "calc/reference_tables.h"

#include <cstddef>
#include <string_view>

namespace proletnik {
namespace {

constexpr char terrainBytes[] =
#include "Str4.txt.inc"
    ;
constexpr char slopeBytes[] =
#include "Str5.txt.inc"
    ;

// The number (from 1) of the first line of `resource` that is not the text of the table's entry
// of that place; 0 when every line is. The lines are separated by CR LF, with none after the
// last: a line too many or too few differs as well.
template <typename Table>
constexpr int firstDifferingLine(std::string_view resource, const Table& table) {
    std::size_t line = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = resource.find("\r\n", start);
        const std::string_view text =
            resource.substr(start, end == std::string_view::npos ? end : end - start);
        if (line == table.size() || text != table[line].text) return static_cast<int>(line) + 1;
        ++line;
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return line == table.size() ? 0 : static_cast<int>(line) + 1;
}

// A failed check names the line in the instantiation: "Str4DiffersFromTerrainTableAtLine<2>".
template <int Line> struct Str4DiffersFromTerrainTableAtLine {
    static_assert(Line == 0, "resources/Str4.txt, the terrain selector's lines, differs from "
                             "TerrainTable in calc/reference_tables.h at line <Line> (from 1)");
    static constexpr bool agrees = true;
};
template <int Line> struct Str5DiffersFromSlopeTableAtLine {
    static_assert(Line == 0, "resources/Str5.txt, the slope selector's lines, differs from "
                             "SlopeTable in calc/reference_tables.h at line <Line> (from 1)");
    static constexpr bool agrees = true;
};

static_assert(Str4DiffersFromTerrainTableAtLine<firstDifferingLine(
                  std::string_view(terrainBytes, sizeof terrainBytes - 1), TerrainTable)>::agrees);
static_assert(Str5DiffersFromSlopeTableAtLine<firstDifferingLine(
                  std::string_view(slopeBytes, sizeof slopeBytes - 1), SlopeTable)>::agrees);

} // namespace
} // namespace proletnik
