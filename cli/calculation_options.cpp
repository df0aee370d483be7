#include "cli/calculation_options.h"

#include "calc/calculation_document.h"
#include "calc/input_selectors.h"
#include "calc/numeric_field.h"
#include "calc/reference_tables.h"
#include "cli/cli_output.h"
#include "cli/command_line_model.h"
#include "document/calculation_file.h"

#include <QCommandLineParser>
#include <QStringList>

#include <charconv>

namespace proletnik::cli {

namespace {

const QString inputOption = fromUtf8(InputOption.name);
const QString setOption = fromUtf8(SetOption.name);
const QString terrainOption = fromUtf8(TerrainOption.name);
const QString slopeOption = fromUtf8(SlopeOption.name);

Refusal parseIndex(std::string_view text, std::string_view table, int count, int& index) {
    const auto outside = [&] {
        return "в списке " + std::string(table) + " нет строки " + inQuotes(text) +
               " (строки от 0 до " + std::to_string(count - 1) + ")";
    };
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return outside();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value >= count)
        return outside();
    index = value;
    return std::nullopt;
}

Refusal parseSetValue(std::string_view nameAndText, ParameterChange& change) {
    const auto equals = nameAndText.find('=');
    if (equals == std::string_view::npos)
        return "--set: нужно ИМЯ=ТЕКСТ, а не " + inQuotes(nameAndText);
    change.kind = ParameterChange::Kind::Set;
    change.text = std::string(nameAndText.substr(equals + 1));
    return findSettableParameter(nameAndText.substr(0, equals), "ключом --terrain",
                                 change.parameter);
}

} // namespace

Refusal readCalculationOptions(const QCommandLineParser& parser,
                               std::vector<ParameterChange>& changes) {
    // The values of each option come in order, and optionNames() gives the
    // order between options, which matters (a slope after a --set SlopeFactor
    // wins).
    std::vector<ParameterChange::Kind> order;
    for (const QString& name : parser.optionNames()) {
        if (name == setOption)
            order.push_back(ParameterChange::Kind::Set);
        else if (name == terrainOption)
            order.push_back(ParameterChange::Kind::Terrain);
        else if (name == slopeOption)
            order.push_back(ParameterChange::Kind::Slope);
    }

    const QStringList sets = parser.values(setOption);
    const QStringList terrains = parser.values(terrainOption);
    const QStringList slopes = parser.values(slopeOption);
    qsizetype nextSet = 0, nextTerrain = 0, nextSlope = 0;
    for (const auto kind : order) {
        ParameterChange change;
        Refusal refusal;
        switch (kind) {
        case ParameterChange::Kind::Set:
            if (nextSet >= sets.size()) continue;
            refusal = parseSetValue(toUtf8(sets[nextSet++]), change);
            break;
        case ParameterChange::Kind::Terrain:
            if (nextTerrain >= terrains.size()) continue;
            change.kind = kind;
            refusal = parseTerrainIndex(toUtf8(terrains[nextTerrain++]), change.index);
            if (refusal) refusal = "--" + std::string(TerrainOption.name) + ": " + *refusal;
            break;
        case ParameterChange::Kind::Slope:
            if (nextSlope >= slopes.size()) continue;
            change.kind = kind;
            refusal = parseSlopeIndex(toUtf8(slopes[nextSlope++]), change.index);
            if (refusal) refusal = "--" + std::string(SlopeOption.name) + ": " + *refusal;
            break;
        }
        if (refusal) return refusal;
        changes.push_back(std::move(change));
    }
    return std::nullopt;
}

namespace {

// The refusal below sends the user to the terrain selector for every read-only filled field.
constexpr bool onlyTheTerrainFillsReadOnlyFields() {
    for (const auto& info : ParameterTable) {
        if (info.kind != ParameterKind::SelectorFilled) continue;
        bool terrain = false;
        for (const Parameter filled : TerrainFills)
            terrain = terrain || filled == info.id;
        if (!terrain) return false;
    }
    return true;
}
static_assert(onlyTheTerrainFillsReadOnlyFields());

} // namespace

Refusal findSettableParameter(std::string_view name, std::string_view selectorHint,
                              Parameter& parameter) {
    const auto found = findParameter(name);
    if (!found) return "неизвестный параметр " + inQuotes(name);
    const ParameterInfo& info = parameterInfo(*found);
    switch (info.kind) {
    case ParameterKind::Fixed:
        return fieldLabel(info.id) + ": значение постоянно, " + std::string(info.defaultText);
    case ParameterKind::SelectorFilled: {
        std::string refusal = fieldLabel(info.id) + " заполняется из списка типов местности: ";
        for (std::size_t i = 0; i < TerrainFills.size(); ++i)
            refusal.append(i ? " и " : "").append(parameterInfo(TerrainFills[i]).name);
        return refusal.append(" задаются ").append(selectorHint);
    }
    case ParameterKind::Typed:
    case ParameterKind::TypedAndSelectorFilled:
        break;
    }
    parameter = *found;
    return std::nullopt;
}

Refusal parseTerrainIndex(std::string_view text, int& index) {
    return parseIndex(text, "типов местности", static_cast<int>(TerrainOption.last + 1), index);
}

Refusal parseSlopeIndex(std::string_view text, int& index) {
    return parseIndex(text, "уклонов", static_cast<int>(SlopeOption.last + 1), index);
}

Refusal applyChange(const ParameterChange& change, ParameterSet& parameters,
                    InputSelectors& selectors) {
    switch (change.kind) {
    case ParameterChange::Kind::Set:
        return typeParameterText(parameters, change.parameter, change.text);
    case ParameterChange::Kind::Terrain:
        if (!selectors.chooseTerrain(change.index))
            return "в списке типов местности нет строки " + std::to_string(change.index);
        return std::nullopt;
    case ParameterChange::Kind::Slope:
        if (!selectors.chooseSlope(change.index))
            return "в списке уклонов нет строки " + std::to_string(change.index);
        return std::nullopt;
    }
    return std::nullopt;
}

Refusal applyChanges(const std::vector<ParameterChange>& changes, ParameterSet& parameters,
                     InputSelectors& selectors) {
    for (const auto& change : changes)
        if (auto refusal = applyChange(change, parameters, selectors)) return refusal;
    return std::nullopt;
}

Refusal applyCalculationOptions(const QCommandLineParser& parser, CommandLineModel& model,
                                CalculationDescription* description) {
    std::vector<ParameterChange> changes;
    if (auto refusal = readCalculationOptions(parser, changes)) return refusal;
    if (parser.isSet(inputOption)) {
        const QStringList inputs = parser.values(inputOption);
        if (inputs.size() > 1) return std::string("--input можно задать только один раз");
        if (inputs.first().isEmpty()) return std::string("--input: не задано имя файла");
        // Nothing of a refused file is applied.
        const CalculationFileReading reading = loadCalculationFile(inputs.first());
        if (!reading.document) return toUtf8(reading.error);
        applyCalculation(model.calculationModel(), *reading.document);
        if (description) *description = reading.document->description;
    }
    return applyChanges(changes, model.parameters(), model.selectors());
}

} // namespace proletnik::cli
