// The whole growth of the main window after «Расчитать», as the user sees it: the calculation,
// then every tick of the growth timer with the window resized and painted, until the timer
// stops. Its nominal time is WindowGrowth::TickCount ticks of MainWindow::GrowthInterval.

#include "registration.h"

#include "ui/desktop_message_sink.h"
#include "ui/desktop_setup.h"
#include "ui/desktop_shell.h"
#include "ui/main_window.h"
#include "ui/window_growth.h"

#include <QEventLoop>
#include <QTimer>

namespace proletnik::bench {
namespace {

class QuietSink final : public DesktopMessageSink {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override {}
    SaveChoice askToSave(const std::string&, const std::string&) override {
        return SaveChoice::Cancel;
    }
    std::optional<std::string> offerFolder(const std::string&, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
};

class QuietDesktop final : public DesktopShell {
public:
    bool openUrl(const QUrl&) override { return true; }
};

void BM_WindowGrowth(benchmark::State& state) {
    prepareDesktop();
    QuietSink messages;
    QuietDesktop desktop;
    MainWindow window(&messages, &desktop);
    window.show();
    QEventLoop loop;
    // After the window's own handler of the tick, which stops the timer after the last one.
    QObject::connect(&window.growthTimer(), &QTimer::timeout, &loop, [&] {
        if (!window.growth().isRunning()) loop.quit();
    });
    int ticks = 0;
    QObject::connect(&window.growthTimer(), &QTimer::timeout, &loop, [&] { ++ticks; });
    for (auto _ : state) {
        window.calculate();
        loop.exec();
    }
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["nominal_ms"] = WindowGrowth::TickCount * MainWindow::GrowthInterval;
}
PROLETNIK_BENCHMARK(BM_WindowGrowth)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace proletnik::bench
