#pragma once

#include <functional>

namespace proletnik {

// The growth of the main window that uncovers the results after a calculation: a
// height counter that climbs from 438 by 2 on every tick of a 1 ms timer, for 190
// ticks (440 up to 818, where the accepted spans, the print button and the progress bar
// are in the window), each tick setting the window's outer height. The program's QTimer
// calls tick(); tests call it directly.
class WindowGrowth {
public:
    static constexpr int LowestHeight = 438;
    static constexpr int HighestHeight = 820;
    static constexpr int Step = 2;
    static constexpr int TickCount = 190;
    // Where an undisturbed growth ends.
    static constexpr int GrownHeight = LowestHeight + Step * TickCount;
    static_assert(GrownHeight <= HighestHeight, "a growth never leaves the counter's range");

    // `setOuterHeight` receives each new height; it keeps the window's top edge wherever
    // the screen has room below it.
    explicit WindowGrowth(std::function<void(int)> setOuterHeight);

    // Starts a growth from the bottom. During a growth it only lets the growth run
    // on: starting over from the counter's current value would climb past the upper
    // bound, wrap round to the bottom and leave the results half hidden.
    void start();

    // One timer tick; does nothing when no growth is running.
    void tick();

    bool isRunning() const { return remainingTicks_ > 0; }
    int remainingTicks() const { return remainingTicks_; }
    int counter() const { return counter_; }

private:
    std::function<void(int)> setOuterHeight_;
    int counter_ = LowestHeight;
    int remainingTicks_ = 0;
};

} // namespace proletnik
