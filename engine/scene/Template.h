#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

// A named recipe for an object tree. Cloning a template runs its builder on a fresh root object,
// so every clone is built from scratch and nothing needs remapping.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

    const std::string& Name() const { return name; }
    // Content names a template before the scene authoring knows how to build it.
    void SetBuilder(Builder value) { builder = std::move(value); }
    void Build(SceneObject& root) const {
        if (builder) builder(root);
    }

private:
    std::string name;
    Builder builder;
};

}  // namespace engine
