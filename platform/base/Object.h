#pragma once
// The base of everything a scene owns (scene objects and components) and the weak handles that
// outlive them. A handle answers "destroyed" from the moment Destroy is asked for, even though the
// memory is released only at the end of the frame.
#include "platform/base/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

struct ObjectLife {
    bool destroyed = false;
};

// Listeners added in an object's name (`event.Add(fn, this)`) end with it.
class Object : public SubscriptionOwner {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A number unique in the process, never reused.
    std::uint64_t InstanceId() const { return instanceId_; }

    // Read on the object itself (the frame asks it of every component); the life token says the
    // same to handles.
    bool IsDestroyed() const { return destroyed_; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        life_->destroyed = true;
    }
    friend class World;
    friend class SceneObject;

private:
    bool destroyed_ = false;
    std::uint64_t instanceId_;
    std::shared_ptr<ObjectLife> life_;
    std::string name_;
};

// True when the object is there and not destroyed: the "still exists" check.
inline bool Exists(const Object* o) {
    return o && !o->IsDestroyed();
}

template <typename T> class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) { Reset(target); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other)
        : ptr_(other.Raw()), life_(other.LifeToken()) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? std::weak_ptr<ObjectLife>(static_cast<const Object*>(target)->Life())
                       : std::weak_ptr<ObjectLife>();
    }

    // The target, or nullptr once it is destroyed.
    T* Get() const {
        if (!ptr_) return nullptr;
        auto life = life_.lock();
        return (life && !life->destroyed) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Exists() const { return Get() != nullptr; }

    // Identity comparison, valid even after the target is gone.
    bool Is(const T* other) const { return ptr_ == other && ptr_ != nullptr && !life_.expired(); }
    T* Raw() const { return life_.expired() ? nullptr : ptr_; }
    const std::weak_ptr<ObjectLife>& LifeToken() const { return life_; }

    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

} // namespace Engine
