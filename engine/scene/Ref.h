// Weak handles to scene objects and components. Everything that is not the owning parent holds
// one of these; it answers "no longer exists" (null) once the target is destroyed or unloaded.
#pragma once

#include <memory>

namespace engine {

// Base of anything a Ref can point at. The token dies with the object, so every Ref sees it go.
class Tracked {
public:
    Tracked() : token_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) : token_(std::make_shared<Tracked*>(this)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<Tracked*> Token() const { return token_; }

private:
    std::shared_ptr<Tracked*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) token_ = static_cast<const Tracked*>(target)->Token();
        raw_ = target;
    }
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_), raw_(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : raw_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { token_.reset(); raw_ = nullptr; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<Tracked*> token_;
    T* raw_ = nullptr;
};

}  // namespace engine
