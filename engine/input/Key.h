/*
 * Names the keys; their values serve as bitset indices.
 */
#pragma once

#include <cstddef>

namespace engine {

enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Left, Right, Up, Down,
    // clang-format on
};

// Down must stay last, or later keys fall outside the count.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Down) + 1;

}  // namespace engine
