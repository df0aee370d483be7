#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> held{0};
std::atomic<std::uint64_t> peak{0};

// Each block carries its size in front, so that the unsized delete knows what it frees; the
// header keeps the alignment malloc gives.
constexpr std::size_t header = alignof(std::max_align_t);

} // namespace

namespace proletnik::bench {

std::uint64_t allocationCount() noexcept {
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t heapBytes() noexcept {
    return held.load(std::memory_order_relaxed);
}

std::uint64_t heapPeak() noexcept {
    return peak.load(std::memory_order_relaxed);
}

void resetHeapPeak() noexcept {
    peak.store(held.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace proletnik::bench

// The standard library routes the array and nothrow forms through these two, so replacing them
// counts every ordinary allocation. Over-aligned allocations keep the library's own functions.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    auto* block = static_cast<unsigned char*>(std::malloc(header + size));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::uint64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    std::uint64_t before = peak.load(std::memory_order_relaxed);
    while (now > before && !peak.compare_exchange_weak(before, now, std::memory_order_relaxed)) {
    }
    return block + header;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - header;
    held.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
