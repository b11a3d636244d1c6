// dynamic_cast for lookups that ask every component they pass (a walk of the tree, a hit test,
// a handler search): whether a component can be a T depends only on its type, so the types that
// cannot are remembered and answered at once, without the failing cast's walk of the hierarchy.
// One thread only, like the rest of the scene.
#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class C>
T* ComponentCast(C* c) {
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> canBe;
    const std::type_info* type = &typeid(*c);
    auto it = canBe.find(type);
    if (it == canBe.end()) it = canBe.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace engine
