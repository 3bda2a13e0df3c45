/*
 * Counts heap bytes through the sanitizer allocator's malloc and free hooks, and aborts once one
 * input's growth passes a bound. An Input installs the hooks on first use, takes the running total
 * as its baseline and keeps the check on until it is destroyed. Counting goes on between inputs,
 * so blocks freed then still leave the total.
 */
#include "fuzz/HeapBound.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr long long kDefaultMegabytes = 200;

// The hooks run inside the allocator: they keep to atomics and allocate nothing.
std::atomic<long long> held{0};
std::atomic<long long> heldAtStart{0};
std::atomic<bool> measuring{false};
long long bound = kDefaultMegabytes << 20;

[[noreturn]] void Exceeded(long long bytes) {
    // Turned off first, so an allocation made while reporting cannot come back here through
    // OnMalloc.
    measuring.store(false);
    char message[200];
    const int length = std::snprintf(message, sizeof message,
                                     "fuzz fault: the game holds %lld MB of heap for one input, past the "
                                     "bound of %lld MB\n",
                                     bytes >> 20, bound >> 20);
    if (length > 0) (void)!write(STDERR_FILENO, message, static_cast<std::size_t>(length));
    std::abort();
}

void OnMalloc(const volatile void*, std::size_t size) {
    // fetch_add returns the total before this block, so the size is added once more.
    const long long now = held.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                          static_cast<long long>(size);
    if (!measuring.load(std::memory_order_relaxed)) return;
    const long long grown = now - heldAtStart.load(std::memory_order_relaxed);
    if (grown > bound) Exceeded(grown);
}

// Runs before the block is released, while the allocator still knows its size.
void OnFree(const volatile void* block) {
    held.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
}

void InstallOnce() {
    static const bool installed = [] {
        if (const char* megabytes = std::getenv("MERGEFRONT_FUZZ_HEAP_MB")) {
            const long long value = std::atoll(megabytes);
            // Text that is not a number reads as 0 and keeps the default; 50 gives 50 << 20, or
            // 52428800 bytes.
            if (value > 0) bound = value << 20;
        }
        return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    }();
    if (!installed) {
        std::fprintf(stderr, "fuzz: the allocator took no hooks; the heap bound is off\n");
        std::abort();
    }
}

}  // namespace

HeapBound::Input::Input() {
    InstallOnce();
    // Set before the check goes on, or an allocation could be measured against the previous
    // input's baseline.
    heldAtStart.store(held.load());
    measuring.store(true);
}

HeapBound::Input::~Input() {
    measuring.store(false);
}
