#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};

} // namespace

namespace proletnik::bench {

std::uint64_t allocationCount() noexcept {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace proletnik::bench

// The standard library routes the array and nothrow forms through these two, so replacing them
// counts every ordinary allocation. Over-aligned allocations keep the library's own functions.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
