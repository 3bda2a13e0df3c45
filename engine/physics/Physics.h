#pragma once
// PLACEHOLDER: replaced by the physics queries.
namespace engine {
class Physics {};
}  // namespace engine
