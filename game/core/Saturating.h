#pragma once

#include <limits>

// Sums of stored values and authored numbers stop at the ends of int instead of wrapping: a save or
// a content file holding an extreme value must not turn a reward into a debt.
class Saturating {
public:
    static constexpr int Add(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }

    static constexpr int Sub(int a, int b) {
        int difference = 0;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
};
