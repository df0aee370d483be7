// Any bytes as a calculation file. Reading must never crash, and a document it accepts must be
// one the program can keep: every typed text one its field keeps, the entries within their
// tables, and writing it then reading that again must give the same document and the same bytes.

#include "calc/calculation_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "calculation document: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace proletnik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DocumentReading reading = readCalculationDocument(bytes);
    if (!reading.document) {
        if (reading.error.message().empty()) fault("a refusal without a message");
        return 0;
    }
    const CalculationDocument& document = *reading.document;
    for (const auto& info : ParameterTable) {
        const std::string& text = document.texts[static_cast<std::size_t>(info.id)];
        if (isUserEditable(info.kind) ? !fieldKeepsText(text) : !text.empty())
            fault("a parameter text no field keeps");
    }
    if (document.terrain < 0 || document.terrain >= static_cast<int>(TerrainTable.size()) ||
        document.slope < 0 || document.slope >= static_cast<int>(SlopeTable.size()))
        fault("an entry outside its table");
    const std::string written = writeCalculationDocument(document);
    const DocumentReading again = readCalculationDocument(written);
    if (!again.document) fault("a written document is refused");
    if (!(*again.document == document)) fault("a written document reads as another one");
    if (writeCalculationDocument(*again.document) != written) fault("writing is not stable");
    return 0;
}
