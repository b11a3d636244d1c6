// dynamic_cast for lookups that ask every component they pass (a walk of the tree, a hit test,
// a handler search): whether a component can be a T depends only on its type, so the types that
// cannot are remembered and answered at once, without the failing cast's walk of the hierarchy.
// TypeTable keeps such answers by type for anyone else who needs them. One thread only, like the
// rest of the scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// What is known about each dynamic type, found by its type_info in a small open-addressed table:
// a game has a few dozen component types and asks about them millions of times.
template <class V>
class TypeTable {
public:
    template <class Make>
    const V& Get(const std::type_info* type, const Make& make) {
        if (slots_.empty()) slots_.resize(64);
        for (size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.type == type) return s.value;
            if (!s.type) {
                if (2 * (used_ + 1) > slots_.size()) {
                    Grow();
                    return Get(type, make);
                }
                s.type = type;
                s.value = make();
                ++used_;
                return s.value;
            }
        }
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        V value{};
    };
    size_t Home(const std::type_info* type) const {
        return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        used_ = 0;
        for (Slot& s : old)
            if (s.type) {
                V v = std::move(s.value);
                Get(s.type, [&] { return std::move(v); });
            }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// A component is one complete object with a single component base, so where its T part lies
// from that base is the same for every object of its type: the first cast of a type measures
// it, and later ones add it without walking the hierarchy again.
template <class T, class C>
T* ComponentCast(C* c) {
    if (!c) return nullptr;
    struct Known {
        bool canBe = false;
        std::ptrdiff_t offset = 0;
    };
    static TypeTable<Known> known;
    const Known& k = known.Get(&typeid(*c), [&] {
        Known made;
        if (T* t = dynamic_cast<T*>(c)) {
            made.canBe = true;
            made.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
        }
        return made;
    });
    if (!k.canBe) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + k.offset);
}

}  // namespace engine
