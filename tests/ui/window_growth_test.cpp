// The height counter behind the window's growth, on its own.

#include "ui/window_growth.h"

#include <gtest/gtest.h>

#include <vector>

using namespace proletnik;

namespace {

struct Recorded {
    std::vector<int> heights;
    WindowGrowth growth{[this](int height) { heights.push_back(height); }};

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i)
            growth.tick();
    }
};

} // namespace

TEST(WindowGrowth, ClimbsFrom440To818In190Ticks) {
    Recorded r;
    r.growth.start();
    r.run(200); // ticks after the end change nothing
    ASSERT_EQ(r.heights.size(), 190u);
    for (std::size_t i = 0; i < r.heights.size(); ++i)
        EXPECT_EQ(r.heights[i], 440 + 2 * static_cast<int>(i)) << "tick " << i + 1;
    EXPECT_FALSE(r.growth.isRunning());
    EXPECT_EQ(r.growth.counter(), 438) << "ready for the next growth";
}

TEST(WindowGrowth, DoesNothingBeforeItIsStarted) {
    Recorded r;
    r.run(5);
    EXPECT_TRUE(r.heights.empty());
}

TEST(WindowGrowth, AStartDuringAGrowthLetsItRunOnTo818) {
    struct Case {
        int ticksBefore;
    };
    for (const Case c : {Case{1}, Case{80}, Case{81}, Case{189}}) {
        Recorded r;
        r.growth.start();
        r.run(c.ticksBefore);
        r.growth.start();
        r.run(400);
        ASSERT_EQ(r.heights.size(), 190u) << c.ticksBefore;
        EXPECT_EQ(r.heights.back(), 818) << c.ticksBefore;
        for (std::size_t i = 1; i < r.heights.size(); ++i)
            ASSERT_EQ(r.heights[i], r.heights[i - 1] + 2) << c.ticksBefore << ", tick " << i + 1;
    }
}

TEST(WindowGrowth, AStartAtRestBeginsAgainAtTheBottom) {
    Recorded r;
    r.growth.start();
    r.run(190);
    r.heights.clear();
    r.growth.start();
    r.growth.tick();
    EXPECT_EQ(r.heights, std::vector<int>{440});
}
