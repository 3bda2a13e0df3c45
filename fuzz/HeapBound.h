#pragma once

// Bounds the heap the game holds while one input runs. -malloc_limit_mb catches one allocation past
// the limit; this catches many small ones adding up: the allocation that takes what is held since the
// input began past the bound stops the program, and libFuzzer keeps the input. The bound is 200 MB,
// or MERGEFRONT_FUZZ_HEAP_MB megabytes when that is set.
class HeapBound {
public:
    // Measures from its making to its end; the allocator's hooks are put in the first time.
    class Input {
    public:
        Input();
        ~Input();
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;
    };
};
