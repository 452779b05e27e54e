#pragma once
// A loose resource lying in the world: it spins, waits until its producer releases it for pickup,
// lets itself be pulled toward the player while the player is near (in half-second slices renewed by
// the player's search) and, when the player touches it, credits its amount to the store, is shown by
// its taker and disappears with a burst and a pulse. It knows the player only as a ResourceTaker.
#include "game/core/CoreTypes.h"

#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/base/Math.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/reflection/Binding.h"

class DigSite;
class ResourceTaker;

class Ressource : public Engine::Component, public Engine::TriggerReceiver {
public:
    // The layer the player's search looks on; a released resource moves there.
    static constexpr const char* kLayerName = "Ressource";
    static constexpr const char* kPlayerTag = "Player";
    // How long one catch pulls.
    static constexpr double kCatchSeconds = 0.5;

    // --- scene data
    CurrencyType _type = CurrencyType::NUGGET;
    int _value = 1;
    float _rotationSpeed = 90;        // degrees per second
    float _magnetizeMoveSpeed = 0.2f; // world units per frame
    bool _noStackCurrency = false;

    // --- state
    bool _catch = false;
    float currentSpeed = 0;

    // Released for pickup: it may be pulled, and it moves to the resource layer.
    void SetRessource();
    // The same, remembering the site that dug it.
    void SetRessource(DigSite* dig);
    // Paid for by a station: the store counts it as owed until the player takes it, and gives it
    // back if it goes untaken (its station or location gone, or the game closed).
    void SetOwed();
    bool Owed() const { return owed_; }
    // Starts a pull toward `taker` for a short while.
    void GetCatch(ResourceTaker& taker);

    DigSite* Dig() const { return _dig.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

    static void Bind(Engine::TypeBuilder<Ressource>& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // `taker` (none: nobody) cannot take it now.
    bool Refused(const ResourceTaker* taker) const;
    // Credits, stacks and removes it if `other` is the player and it may be taken.
    void Take(Engine::Collider& other);

    int _layer = -1;
    Engine::Weak<DigSite> _dig;
    bool owed_ = false;
    // The taker of the last pull, as its component.
    Engine::Weak<Engine::Component> _taker;
};
