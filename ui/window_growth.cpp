#include "ui/window_growth.h"

#include <utility>

namespace proletnik {

WindowGrowth::WindowGrowth(std::function<void(int)> setOuterHeight)
    : setOuterHeight_(std::move(setOuterHeight)) {}

void WindowGrowth::start() {
    if (isRunning()) return;
    counter_ = LowestHeight;
    remainingTicks_ = TickCount;
}

void WindowGrowth::tick() {
    if (!isRunning()) return;
    counter_ += Step;
    if (setOuterHeight_) setOuterHeight_(counter_);
    if (--remainingTicks_ == 0) counter_ = LowestHeight;
}

} // namespace proletnik
