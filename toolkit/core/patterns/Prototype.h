#pragma once
// A UI object placed in a scene as a template of which clones are made on demand: the template hides
// itself on its first frame; Clone hands out a parked clone or a fresh copy, Unclone parks a clone
// in its template's pool for reuse. T is the concrete clone type:
//
//   class InfoRow : public Prototype<InfoRow> { void OnClone() override; void OnUnclone() override; };
//
// The template's duties on its first frame and on destruction are done here whatever T adds:
// T extends them through OnPrototypeStart and OnPrototypeDestroy.
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/scene/ObjectCopy.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace VorplexTools {

template <typename T> class Prototype : public Engine::Component {
public:
    // The object this one was cloned from; none for a template placed in the scene.
    Engine::Weak<T> clonedFrom;
    // Parked clones, the last parked first out.
    std::vector<Engine::Weak<T>> poolClones;

    bool IsOriginal() const { return !clonedFrom.Get(); }
    // The template at the root of the clone chain.
    T* Original() {
        T* self = static_cast<T*>(this);
        return IsOriginal() ? self : clonedFrom->Original();
    }

    // A ready, active clone: the one parked last, or a new copy of this object.
    T* Clone() {
        T* clone = nullptr;
        while (!clone && !poolClones.empty()) {
            clone = poolClones.back().Get();
            poolClones.pop_back();
        }
        if (!clone) clone = MakeCopy();
        if (!clone) return nullptr;
        clone->Owner().SetActive(true);
        static_cast<Prototype*>(clone)->OnClone();
        return clone;
    }

    // Parks this clone in its template's pool; nothing on a template or on a clone already parked.
    void Unclone() {
        if (IsOriginal()) return;
        T* self = static_cast<T*>(this);
        std::vector<Engine::Weak<T>>& pool = Original()->poolClones;
        if (std::any_of(pool.begin(), pool.end(), [self](const Engine::Weak<T>& c) { return c.Is(self); }))
            return;
        Owner().SetActive(false);
        OnUnclone();
        pool.emplace_back(self);
    }

protected:
    // Fills in a clone as it is handed out.
    virtual void OnClone() = 0;
    // Resets a clone as it is parked.
    virtual void OnUnclone() = 0;
    virtual void OnPrototypeStart() {}
    virtual void OnPrototypeDestroy() {}

    // The template placed in the scene is never seen.
    void Start() final {
        if (IsOriginal()) Owner().SetActive(false);
        OnPrototypeStart();
    }
    // Parked clones go with their template; clones in use stay.
    void OnDestroy() final {
        for (const Engine::Weak<T>& parked : poolClones)
            if (T* clone = parked.Get()) Engine::Destroy(&clone->Owner());
        poolClones.clear();
        OnPrototypeDestroy();
    }

private:
    T* MakeCopy() {
        Engine::SceneObject& source = Owner();
        Engine::SceneObject* parent = source.Parent();
        Engine::ObjectCopy copy = Engine::CopyObject(source, parent, *source.GetScene());
        T* clone = copy.Of(static_cast<T*>(this));
        if (!clone) return nullptr;
        Engine::Transform& from = source.GetTransform();
        Engine::Transform& to = copy.root->GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        if (auto* rect = source.GetComponent<Engine::RectTransform>()) {
            auto& target = Engine::RectTransform::Of(*copy.root);
            target.SetAnchors(rect->AnchorMin(), rect->AnchorMax());
            target.SetPivot(rect->Pivot());
            target.SetSizeDelta(rect->SizeDelta());
        }
        clone->clonedFrom.Reset(static_cast<T*>(this));
        return clone;
    }
};

} // namespace VorplexTools
