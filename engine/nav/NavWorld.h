#pragma once
// PLACEHOLDER: replaced by the navigation mesh and crowd.
namespace engine {
class NavWorld {
public:
    void Step(float) {}
};
}  // namespace engine
