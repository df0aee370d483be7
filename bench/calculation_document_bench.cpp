// Reading a calculation file as large as a file may be (1 MiB), in the shapes that make a
// reader slow: as many distinct keys as fit, in the top object and in "parameters", a long
// array, one long string, deep nesting. Each must be read or refused well within 0.1 s
// ("ms" per read), so that the desktop's Open never freezes on a hostile file.

#include "registration.h"

#include "calc/calculation_document.h"
#include "document/calculation_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace proletnik::bench {
namespace {

constexpr std::size_t Size = MaxCalculationFileSize;

// A good document's opening, then `item(i)` repeated until the file is full, then `close`.
template <class Item> std::string filled(std::string_view open, Item item, std::string_view close) {
    std::string text(open);
    for (std::size_t i = 0;; ++i) {
        const std::string next = item(i);
        if (text.size() + next.size() + close.size() > Size) break;
        text += next;
    }
    text += close;
    return text;
}

std::string key(std::size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "\"k%zx\":0,", i);
    return name;
}

enum class Shape { TopKeys, ParameterKeys, Array, String, Nesting };

std::string document(Shape shape) {
    const std::string head = "{\"format\":\"proletnik-calculation\",\"version\":1,";
    switch (shape) {
    case Shape::TopKeys:
        return filled(head, key, "\"end\":0}");
    case Shape::ParameterKeys:
        return filled(head + "\"parameters\":{", key, "\"end\":0}}");
    case Shape::Array:
        return filled(
            head + "\"description\":[", [](std::size_t) { return "0,"; }, "0]}");
    case Shape::String:
        return filled(
            head + "\"description\":\"", [](std::size_t) { return "\\u0416"; }, "\"}");
    case Shape::Nesting:
        return filled(
            head + "\"description\":", [](std::size_t) { return "["; }, "");
    }
    return {};
}

void BM_ReadCalculationDocument(benchmark::State& state, Shape shape) {
    const std::string bytes = document(shape);
    for (auto _ : state) {
        const DocumentReading reading = readCalculationDocument(bytes);
        benchmark::DoNotOptimize(reading);
        if (reading.document) state.SkipWithError("a hostile document was read as good");
    }
    state.counters["KiB"] = static_cast<double>(bytes.size()) / 1024;
}

#define PROLETNIK_DOCUMENT_BENCHMARK(name, shape)                                                  \
    BENCHMARK_CAPTURE(BM_ReadCalculationDocument, name, shape)                                     \
        ->ComputeStatistics("min", fastest)                                                        \
        ->Unit(benchmark::kMillisecond)

PROLETNIK_DOCUMENT_BENCHMARK(top_keys, Shape::TopKeys);
PROLETNIK_DOCUMENT_BENCHMARK(parameter_keys, Shape::ParameterKeys);
PROLETNIK_DOCUMENT_BENCHMARK(array, Shape::Array);
PROLETNIK_DOCUMENT_BENCHMARK(string, Shape::String);
PROLETNIK_DOCUMENT_BENCHMARK(nesting, Shape::Nesting);

} // namespace
} // namespace proletnik::bench
