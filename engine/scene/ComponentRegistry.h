// Maps the component type names used in scene and template files to factories. It starts empty:
// engine/world/BuiltinComponents.h registers the engine's own types, the game registers its components
// at start-up (RegisterGameComponents, which registers the engine's too).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    void Register(const std::string& typeName, Factory factory) { factories_[typeName] = std::move(factory); }
    template <class T>
    void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    // Null when the type is unknown.
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    bool Knows(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    std::vector<std::string> TypeNames() const;

private:
    ComponentRegistry() = default;
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
