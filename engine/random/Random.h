#pragma once
// PLACEHOLDER: replaced by the seeded random source.
namespace engine {
class Random {};
}  // namespace engine
