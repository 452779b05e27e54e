#pragma once
// An on/off switch: a click flips it while it is interactable. Its graphic (a check mark) shows
// while it is on. Toggles of one group are exclusive: turning one on turns the others off, and the
// group may forbid turning the last one off.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace Engine {

class Graphic;
class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    static void Bind(Engine::TypeBuilder<ToggleGroup>& b);
    bool allowSwitchOff = false;

    // The group's toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void NotifyOn(Toggle& on);
    std::vector<Weak<Toggle>> toggles_;
};

class Toggle : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<Toggle>& b);
    Weak<Graphic> graphic;
    // The group it joins when it wakes (editor-set); SetGroup changes it later.
    Weak<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return joined_.Get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDestroy() override { SetGroup(nullptr); }

private:
    void Apply(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = true;
    Weak<ToggleGroup> joined_;
};

} // namespace Engine
