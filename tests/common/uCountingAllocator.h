// Counts the bytes the program holds through operator new, so that a test can see memory come back (an object
// destroyed, nothing leaked) or see that a path allocates nothing, and fails a chosen allocation, so that a test
// can walk every place where memory may run out. Include it in exactly one file of a test program: it replaces
// the global allocation functions.
#ifndef EXPRCALC_TESTS_UCOUNTINGALLOCATOR_H
#define EXPRCALC_TESTS_UCOUNTINGALLOCATOR_H

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace CountingAllocator {

inline std::atomic<long long> LiveBytes{0};
inline std::atomic<long long> Allocations{0};
// 0: every allocation succeeds; n > 0: the n-th allocation from now throws std::bad_alloc, the others succeed.
inline std::atomic<long long> FailCountdown{0};

// Fails the n-th allocation from now on (n >= 1), or none again (n = 0).
inline void FailNthAllocation(long long n) { FailCountdown = n; }

// The size travels in front of each block so that delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* Allocate(std::size_t size) {
    if (FailCountdown.load() > 0 && --FailCountdown == 0) throw std::bad_alloc();
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    LiveBytes += static_cast<long long>(size);
    ++Allocations;
    return static_cast<char*>(block) + kHeader;
}

inline void Free(void* p) noexcept {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - kHeader;
    LiveBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace CountingAllocator

void* operator new(std::size_t size) { return CountingAllocator::Allocate(size); }
void* operator new[](std::size_t size) { return CountingAllocator::Allocate(size); }
void operator delete(void* p) noexcept { CountingAllocator::Free(p); }
void operator delete[](void* p) noexcept { CountingAllocator::Free(p); }
void operator delete(void* p, std::size_t) noexcept { CountingAllocator::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { CountingAllocator::Free(p); }

#endif
