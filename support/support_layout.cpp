#include "support/support_layout.h"

#include "calc/accepted_spans.h"
#include "calc/parameter_set.h"
#include "calc/real_to_text.h"
#include "eval/text_to_real.h"

#include <cmath>
#include <cstdint>

namespace proletnik {

namespace {

// The end span's share of a middle span, read as the accepted end span reads it.
double endShare() {
    static const double share = TextToReal(EndSpanShareText).value;
    return share;
}

bool isLength(double value) {
    return std::isfinite(value) && value > 0;
}

// The middle span of a run with n middle spans: L / (n + 2·0.8).
double middleSpanOf(double length, long long n) {
    return length / (static_cast<double>(n) + 2 * endShare());
}

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// The accusative after «поставьте N ...», by the Russian plural of N.
std::string fixedSupportsWords(int count) {
    const int lastTwo = count % 100, last = count % 10;
    if (last == 1 && lastTwo != 11) return "промежуточную неподвижную опору";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return "промежуточные неподвижные опоры";
    return "промежуточных неподвижных опор";
}

std::string fixedSupportWarning(double length, double outerDiameter, const FixedSupportRule& rule,
                                int intermediate) {
    const std::string limit = RealToText(rule.largestDistance);
    return "Длина участка " + RealToText(length) +
           " м больше рекомендуемого расстояния между неподвижными опорами (" +
           std::string(rule.wording) + "; наружный диаметр газопровода " +
           RealToText(outerDiameter) + " м): поставьте " + std::to_string(intermediate) + " " +
           fixedSupportsWords(intermediate) + ", чтобы каждая часть участка была не длиннее " +
           limit + " м.";
}

// A value rounded to a whole number of `unitsPerOne`-ths, written with that many decimals.
std::string fixedText(double value, std::int64_t unitsPerOne, int decimals) {
    const double scaled = std::fabs(value) * static_cast<double>(unitsPerOne);
    if (!std::isfinite(scaled) || scaled >= 9e18) return RealToText(value);
    const std::int64_t units = std::llround(scaled);
    std::string digits = std::to_string(units);
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    if (value < 0 && units != 0) digits.insert(0, "-");
    return digits;
}

} // namespace

const FixedSupportRule& fixedSupportRule(double outerDiameter) {
    for (const auto& rule : FixedSupportRules) {
        if (rule.diameterLimitText.empty()) return rule;
        if (outerDiameter <= TextToReal(rule.diameterLimitText).value) return rule;
    }
    return FixedSupportRules.back();
}

int intermediateFixedSupports(double length, double largestDistance) {
    if (!(length > largestDistance)) return 0;
    const double parts = std::ceil(length / largestDistance);
    return static_cast<int>(parts) - 1;
}

long long middleSpanCount(double length, double acceptedSpan) {
    const double estimate = std::ceil(length / acceptedSpan - 2 * endShare());
    long long n = estimate > 0 ? static_cast<long long>(estimate) : 0;
    // The estimate may be one off where the division rounds; the rule is the comparison itself.
    while (n > 0 && middleSpanOf(length, n - 1) <= acceptedSpan)
        --n;
    while (middleSpanOf(length, n) > acceptedSpan)
        ++n;
    return n;
}

std::string_view supportKindName(SupportKind kind) {
    return kind == SupportKind::Fixed ? "fixed" : "sliding";
}

std::string_view supportKindCaption(SupportKind kind) {
    return kind == SupportKind::Fixed ? "неподвижная" : "скользящая";
}

std::string checkLayoutRequest(const LayoutRequest& request) {
    if (!isLength(request.length))
        return "Длина участка между неподвижными опорами должна быть положительным числом метров, "
               "а не " +
               RealToText(request.length) + ".";
    if (request.temperatureRange &&
        (!std::isfinite(*request.temperatureRange) || *request.temperatureRange < 0))
        return "Расчётный перепад температур Δt не может быть отрицательным: " +
               RealToText(*request.temperatureRange) + " °C.";
    return {};
}

LayoutAnswer layOutSupports(const LayoutRequest& request, double acceptedSpan, double outerDiameter,
                            double verticalLoad, double horizontalLoad) {
    LayoutAnswer answer;
    if (answer.refusal = checkLayoutRequest(request); !answer.refusal.empty()) {
        answer.requestRefused = true;
        return answer;
    }
    if (!isLength(acceptedSpan)) {
        answer.refusal = "Раскладка опор не выполнена: нет принятого пролёта.";
        return answer;
    }
    const double length = request.length;
    const double ratio = length / acceptedSpan;
    if (!std::isfinite(ratio) || ratio > static_cast<double>(LargestSupportCount)) {
        answer.refusal = "Раскладка опор не выполнена: на участке длиной " + RealToText(length) +
                         " м при принятом пролёте " + RealToText(acceptedSpan) +
                         " м было бы больше " + std::to_string(LargestSupportCount) +
                         " опор; проверьте длину участка.";
        answer.requestRefused = true;
        return answer;
    }

    SupportLayout layout;
    layout.length = length;
    layout.acceptedSpan = acceptedSpan;
    layout.outerDiameter = outerDiameter;
    layout.verticalLoad = verticalLoad;
    layout.horizontalLoad = horizontalLoad;
    layout.middleSpanCount = middleSpanCount(length, acceptedSpan);
    layout.middleSpan = middleSpanOf(length, layout.middleSpanCount);
    layout.endSpan = endShare() * layout.middleSpan;
    layout.spans.push_back(layout.endSpan);
    for (long long i = 0; i < layout.middleSpanCount; ++i)
        layout.spans.push_back(layout.middleSpan);
    layout.spans.push_back(layout.endSpan);

    const ContinuousBeam beam(layout.spans);
    const std::vector<double> vertical = beam.reactions(verticalLoad);
    const std::vector<double> horizontal = beam.reactions(horizontalLoad);
    const std::vector<double>& positions = beam.positions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        LayoutSupport support;
        // The last support stands at the end of the run, whatever the sum of the spans rounds to.
        support.position = i + 1 == positions.size() ? length : positions[i];
        support.vertical = vertical[i];
        support.horizontal = horizontal[i];
        support.kind =
            i == 0 || i + 1 == positions.size() ? SupportKind::Fixed : SupportKind::Sliding;
        layout.supports.push_back(support);
    }
    layout.maxMoment = beam.largestMoment(verticalLoad + horizontalLoad);

    if (request.temperatureRange) {
        layout.temperatureRange = request.temperatureRange;
        layout.elongation = SteelExpansionCoefficient * length * *request.temperatureRange;
    }

    const FixedSupportRule& rule = fixedSupportRule(outerDiameter);
    if (const int intermediate = intermediateFixedSupports(length, rule.largestDistance))
        layout.warnings.push_back(fixedSupportWarning(length, outerDiameter, rule, intermediate));

    answer.layout = std::move(layout);
    return answer;
}

LayoutAnswer layOutSupports(const LayoutRequest& request, const ResultSet& results,
                            const RunInputs& inputs) {
    LayoutAnswer answer;
    if (answer.refusal = checkLayoutRequest(request); !answer.refusal.empty()) {
        answer.requestRefused = true;
        return answer;
    }
    const auto missingResult = [](Result result) {
        return "Раскладка опор не выполнена: не рассчитан " +
               quoted(SpanFormulaTable[static_cast<std::size_t>(result)].caption) + ".";
    };
    const AcceptedSpans accepted = acceptedSpans(results);
    if (!accepted.span) {
        for (const Result span : {Result::SpanStrength, Result::SpanCondensate})
            if (!results.value(span) || !isLength(*results.value(span))) {
                answer.refusal =
                    "Раскладка опор не выполнена: нет принятого пролёта — " +
                    std::string(results.value(span) ? "не положителен " : "не рассчитан ") +
                    quoted(SpanFormulaTable[static_cast<std::size_t>(span)].caption) + ".";
                return answer;
            }
        answer.refusal = "Раскладка опор не выполнена: нет принятого пролёта.";
        return answer;
    }
    for (const Result load :
         {Result::PipeWeight, Result::GasWeight, Result::SnowWeight, Result::WindLoad})
        if (!results.value(load)) {
            answer.refusal = missingResult(load);
            return answer;
        }
    const auto factor = [&](Parameter parameter) -> std::optional<double> {
        return inputs.values[static_cast<std::size_t>(parameter)];
    };
    for (const Parameter parameter :
         {Parameter::PipeWeightLoadFactor, Parameter::GasWeightLoadFactor,
          Parameter::SnowLoadFactor, Parameter::WindLoadFactor, Parameter::OuterDiameter})
        if (!factor(parameter)) {
            answer.refusal = "Раскладка опор не выполнена: не задан " +
                             quoted(parameterInfo(parameter).caption) + ".";
            return answer;
        }
    const double vertical =
        *factor(Parameter::PipeWeightLoadFactor) * *results.value(Result::PipeWeight) +
        *factor(Parameter::GasWeightLoadFactor) * *results.value(Result::GasWeight) +
        *factor(Parameter::SnowLoadFactor) * *results.value(Result::SnowWeight);
    const double horizontal = *factor(Parameter::WindLoadFactor) * *results.value(Result::WindLoad);
    return layOutSupports(request, *accepted.span, *factor(Parameter::OuterDiameter), vertical,
                          horizontal);
}

LayoutAnswer layOutSupports(const LayoutRequest& request, const SpanTableInputs& inputs) {
    LayoutAnswer answer;
    if (answer.refusal = checkLayoutRequest(request); !answer.refusal.empty()) {
        answer.requestRefused = true;
        return answer;
    }
    SpanTable table(inputs);
    const SpanTableRow row =
        table.calculate(inputs.texts[static_cast<std::size_t>(Parameter::OuterDiameter)],
                        inputs.texts[static_cast<std::size_t>(Parameter::WallThickness)]);
    if (!row.calculated() || row.pipeRefusal) {
        answer.refusal = "Раскладка опор не выполнена: ";
        const std::vector<std::string> errors = row.errors();
        for (std::size_t i = 0; i < errors.size(); ++i)
            answer.refusal.append(i ? "; " : "").append(errors[i]);
        answer.refusal.append(".");
        return answer;
    }
    ResultSet results;
    for (int i = 0; i < ResultCount; ++i)
        if (const auto& value = row.results[static_cast<std::size_t>(i)])
            results.store(static_cast<Result>(i), *value);
    return layOutSupports(request, results, row.runInputs);
}

std::string millimetreText(double metres) {
    return fixedText(metres, 1000, 3);
}

std::string tenthText(double value) {
    return fixedText(value, 10, 1);
}

} // namespace proletnik
