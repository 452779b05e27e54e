/*
 * Ties one inspector editor to a component's field through a weak target and the field's name.
 * Edit passes a value to Write, which stores it in the live component, while Tick refreshes the
 * label or retires an agent whose target has gone. Watch and UnWatch swap the agent's layout with
 * a saved copy and keep the window's focus in step.
 */
#include "toolkit/inspector/Agent.h"

#include "toolkit/inspector/Minion.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/VelkorGUI.h"

#include "platform/runtime/Component.h"

#include <algorithm>

namespace VorplexTools::Velkor {

namespace {
constexpr float kPulseSeconds = 0.2f;
} // namespace

// In a parent {0, 0, 1080, 1920}, the layout set by Watch gives left 25, bottom 25, right 1080 -
// 25 = 1055 and top 225, hence {25, 25, 1030, 200}.
Engine::Rect AgentLayout::In(const Engine::Rect& parent) const {
    const float left = parent.x + parent.width * anchorMin.x + offsetMin.x;
    const float bottom = parent.y + parent.height * anchorMin.y + offsetMin.y;
    const float right = parent.x + parent.width * anchorMax.x + offsetMax.x;
    const float top = parent.y + parent.height * anchorMax.y + offsetMax.y;
    return Engine::Rect{left, bottom, right - left, top - bottom};
}

const Settings& SettingsOf(const Agent& agent) {
    // Static, so the returned reference outlives the call when the agent has no window.
    static const Settings defaults;
    const VelkorGUI* window = agent.Window();
    return window ? window->Look() : defaults;
}

VelkorGUI* Agent::Window() const {
    return manager ? manager->manager : nullptr;
}

bool Agent::Valid() const {
    return target.Exists();
}

const Engine::FieldInfo* Agent::Field() const {
    return Valid() ? FieldOf(*target.Get(), field) : nullptr;
}

FieldValue Agent::Value() const {
    return Valid() ? ReadField(*target.Get(), field) : value;
}

void Agent::Load() {
    watchButton = Valid();
    RefreshWatchButton();
    noon = field;
}

void Agent::Write(const FieldValue& v) {
    if (Valid()) WriteField(*target.Get(), field, v);
    if (!(v == value)) {
        sizeAnim = 1;
        value = v;
    }
}

void Agent::Edit(const FieldValue& v) {
    value = v;
    Write(v);
    onEdit.Raise();
}

void Agent::Tick(float dt) {
    // The pulse falls from 1 to 0 in 0.2 seconds: a frame of 0.05 takes off 0.25.
    sizeAnim = std::max(0.0f, sizeAnim - dt / kPulseSeconds);
    if (Valid()) {
        noon = field;
    } else if (!linked) {
        if (VelkorGUI* window = Window()) window->Destroy(*this);
        return;
    }
    OnTick(dt);
}

void Agent::RefreshWatchButton() {
    const Settings& s = SettingsOf(*this);
    watchButtonIcon = watched ? s.close : s.focus;
    watchButtonBack = watched ? s.back : s.forward;
}

void Agent::PressWatchButton() {
    if (watched)
        UnWatch();
    else
        Watch();
}

void Agent::Watch() {
    VelkorGUI* window = Window();
    // A second call while watched would overwrite the saved layout with the docked one.
    if (!window || watched || window->Focusing()) return;
    window->Focus(*this);
    watched = true;
    RefreshWatchButton();
    saved = self;
    // Docked at the bottom: full width less the margins, 25 up, 200 tall.
    self.pivot = {0.5f, 0};
    self.anchorMin = {0, 0};
    self.anchorMax = {1, 0};
    self.offsetMin = {25, 25};
    self.offsetMax = {-25, 225};
}

void Agent::UnWatch() {
    // Without a preceding Watch, saved holds no layout worth restoring.
    if (!watched) return;
    watched = false;
    RefreshWatchButton();
    self = saved;
    saved = {};
    // After the layout: unfocusing gives back the width the panel had given it.
    if (VelkorGUI* window = Window()) window->UnFocus();
}

} // namespace VorplexTools::Velkor
