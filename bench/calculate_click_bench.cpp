// The desktop's calculate command as a whole, on the offscreen platform: the click, the reads
// of the 24 fields with their validation, the ten steps and the ten result fields set. The
// window growth it starts is left to its timer, which never runs here.

#include "allocation_counter.h"
#include "registration.h"

#include "calc/calculation_model.h"
#include "ui/desktop_message_sink.h"
#include "ui/desktop_setup.h"
#include "ui/desktop_shell.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QPushButton>

namespace proletnik::bench {
namespace {

class CountingSink final : public DesktopMessageSink {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override { ++shown; }
    SaveChoice askToSave(const std::string&, const std::string&) override {
        ++shown;
        return SaveChoice::Cancel;
    }
    std::optional<std::string> offerFolder(const std::string&, const std::string&,
                                           const std::string&) override {
        ++shown;
        return std::nullopt;
    }
    int shown = 0;
};

class IgnoringDesktop final : public DesktopShell {
public:
    bool openUrl(const QUrl&) override { return true; }
};

void BM_CalculateClick(benchmark::State& state) {
    prepareDesktop();
    CountingSink messages;
    IgnoringDesktop desktop;
    MainWindow window(&messages, &desktop);
    window.show();
    QPushButton* calculate = window.calculateButton();
    calculate->click();
    window.growthTimer().stop();
    const AllocationCounter allocations;
    for (auto _ : state) {
        calculate->click();
        window.growthTimer().stop();
    }
    allocations.finish(state);
    if (messages.shown != 0) state.SkipWithError("a step failed");
    if (!window.model().results().value(Result::SpanEnd)) state.SkipWithError("no results");
}
PROLETNIK_BENCHMARK(BM_CalculateClick);

} // namespace
} // namespace proletnik::bench
