/*
 * Keeps one process-wide map from type name to factory, created on the first Global call; a type
 * must be registered before Create can make it.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories_) out.push_back(k);
    return out;
}

}  // namespace engine
