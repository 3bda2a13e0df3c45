#pragma once

#include <memory>

namespace engine {

// Shared liveness flag: outlives its object so that references can tell it is gone.
struct Life {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
public:
    Object() : life(std::make_shared<Life>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<const Life>& LifeToken() const { return lifeToken; }

private:
    std::shared_ptr<Life> life;
    std::shared_ptr<const Life> lifeToken = life;
};

}  // namespace engine
