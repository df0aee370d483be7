// Evaluating is the hot path of every calculation: it must not touch the heap, neither on
// success nor on a failure reported to a handler.

#include "evaluation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

} // namespace

// A counting replacement of the global allocation functions. GCC takes the free() of what its
// own operator new returned for a mismatch; here both sides are ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace proletnik;

namespace {

class TextSource : public ArgumentSource {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    ArgumentValue read() override { return ArgumentValue::fromText(text_); }

private:
    std::string_view text_;
};

template <class Action> int allocationsDuring(Action action) {
    allocations = 0;
    counting = true;
    action();
    counting = false;
    return allocations;
}

TEST(Evaluation, TheCounterSeesAllocations) {
    static int* volatile kept = nullptr;
    EXPECT_EQ(allocationsDuring([] { kept = new int(1); }), 1);
    delete kept;
}

TEST(Evaluation, AllocatesNothing) {
    ExpressionEvaluator evaluator;
    TextSource a("0.089"), b("0.004"), c("7850"), d("9.81");
    evaluator.bind(1, &a);
    evaluator.bind(2, &b);
    evaluator.bind(17, &c);
    evaluator.bind(18, &d);
    int reported = 0;
    evaluator.setErrorHandler([&](ErrorKind) { ++reported; });

    for (const char* formula :
         {"pi*%17*%18*(%1-%2)*%2", "10*%3*(%1-2*%2)^2 + max(%1, %2, 3) + sqrt(%17) * sin(%0)",
          "%1 + 1/0", "2 + ?", "foo(1)"}) {
        evaluator.setFormula(formula);
        EXPECT_EQ(allocationsDuring([&] { evaluator.evaluate(); }), 0) << formula;
    }
    EXPECT_EQ(reported, 3);
}

} // namespace
