/*
 * Replaces the global operator new and delete so that each block's usable size is added to a
 * running total on allocation and taken off again on release. The total and its high-water mark
 * are two process-wide atomics, shared by all threads and by all PeakAllocation objects.
 * Constructing a PeakAllocation lowers the mark to the current total, and bytes() reports how far
 * it has risen since. Because there is a single mark, measurements have to run one after another,
 * not nested.
 */
#include "AllocationTracker.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void* track(void* p) {
    if (p == nullptr) return nullptr;
    // The usable size can exceed the size asked for. release() asks the same question about the
    // same block, so the two amounts cancel without a stored header.
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    // fetch_add returns the total before the addition, so size is added once more to get the total
    // including this block.
    const std::int64_t now = held.fetch_add(size) + size;
    std::int64_t top = peak.load();
    // A failed exchange reloads top, so the loop ends once this thread's total is stored or
    // another thread has stored one at least as high.
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    // The size has to be read before free, after which the block may not be queried.
    held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}

// malloc(0) may return null, which orThrow would turn into bad_alloc, so an empty request takes
// one byte.
void* allocate(std::size_t n) { return track(std::malloc(n == 0 ? 1 : n)); }

void* allocateAligned(std::size_t n, std::align_val_t alignment) {
    const auto a = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc asks: 20 bytes at
    // alignment 16 become 35 / 16 * 16 = 32.
    return track(std::aligned_alloc(a, (n + a - 1) / a * a));
}

void* orThrow(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

namespace wiretest {

PeakAllocation::PeakAllocation() : baseline_(held.load()) { peak.store(baseline_); }

std::uint64_t PeakAllocation::bytes() const {
    const std::int64_t top = peak.load();
    return top > baseline_ ? static_cast<std::uint64_t>(top - baseline_) : 0;
}

} // namespace wiretest

void* operator new(std::size_t n) { return orThrow(allocate(n)); }
void* operator new[](std::size_t n) { return orThrow(allocate(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return orThrow(allocateAligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return orThrow(allocateAligned(n, a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(n, a); }

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
