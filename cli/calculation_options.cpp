#include "cli/calculation_options.h"

#include "calc/calculation_document.h"
#include "calc/input_selectors.h"
#include "calc/numeric_field.h"
#include "calc/reference_tables.h"
#include "cli/cli_output.h"
#include "cli/command_line_model.h"
#include "cli/subcommand_parser.h"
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
const QString routeOption = fromUtf8(RouteOption.name);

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
    // The options are one set of inputs, whatever their order: the chosen entries fill their
    // fields first, then every text typed with --set wins over a fill. So each choice and each
    // parameter may be given once; a second one would quietly overrule the first.
    const QStringList terrains = parser.values(terrainOption);
    const QStringList slopes = parser.values(slopeOption);
    if (terrains.size() > 1) return repeatedOptionRefusal(TerrainOption.name, terrains);
    if (slopes.size() > 1) return repeatedOptionRefusal(SlopeOption.name, slopes);
    if (!terrains.isEmpty()) {
        ParameterChange change;
        change.kind = ParameterChange::Kind::Terrain;
        if (auto refusal = parseTerrainIndex(toUtf8(terrains.first()), change.index))
            return "--" + std::string(TerrainOption.name) + ": " + *refusal;
        changes.push_back(std::move(change));
    }
    if (!slopes.isEmpty()) {
        ParameterChange change;
        change.kind = ParameterChange::Kind::Slope;
        if (auto refusal = parseSlopeIndex(toUtf8(slopes.first()), change.index))
            return "--" + std::string(SlopeOption.name) + ": " + *refusal;
        changes.push_back(std::move(change));
    }
    const std::size_t choices = changes.size();
    for (const QString& set : parser.values(setOption)) {
        ParameterChange change;
        if (auto refusal = parseSetValue(toUtf8(set), change)) return refusal;
        for (std::size_t i = choices; i < changes.size(); ++i)
            if (changes[i].parameter == change.parameter) {
                return "--set: параметр " + fieldLabel(change.parameter) +
                       " задан дважды: " + inQuotes(changes[i].text) + " и " +
                       inQuotes(change.text) + "; оставьте одно значение";
            }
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
    if (auto refusal = applyChanges(changes, model.parameters(), model.selectors())) return refusal;
    // The parser has checked the word against the choices; the last one given counts.
    if (parser.optionNames().contains(routeOption))
        if (const auto route = findRoute(toUtf8(parser.values(routeOption).last())))
            model.selectors().setRoute(*route);
    return std::nullopt;
}

} // namespace proletnik::cli
