/*
 * Carries what concrete transitions share: handing a routine to the menu's manager, finding the
 * body parts to animate, and turning clock time into eased progress. A derived Play builds its
 * routine and passes it to Run, which falls back to the end state when no manager exists. The body
 * lookups log and return null when a part is missing, so a caller must test the result before
 * driving that track.
 */
#include "toolkit/menus/Transition.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/menus/Body.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/MenuManager.h"

#include <algorithm>

namespace VorplexTools::Menus {

std::string Transition::KindName() const {
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(*this);
    return type ? type->name : std::string("transition");
}

void Transition::Run(Menu& menu, Engine::Routine routine, const Callback& callback) {
    // On this path `callback` is not used, so the routine must carry its own copy and invoke it at
    // its end.
    if (MenuManager* manager = menu.Manager()) {
        manager->PlayTransition(menu, std::move(routine));
        return;
    }
    Engine::Debug::LogError("No menu manager to play the " + KindName() + " transition of menu " + menu.ID(),
                            &menu);
    // The end values go in first, so the callback already finds the menu in its final state.
    SetToTo(menu);
    Engine::Invoke(callback);
}

void Transition::Stop(Menu& menu) {
    if (MenuManager* manager = menu.Manager()) manager->StopTransition(menu);
}

namespace {
void Missing(const Transition& t, const std::string& kind, Menu& menu, const char* what) {
    (void)t;
    Engine::Debug::LogError("Menu " + menu.ID() + " has no body " + what + " for its " + kind + " transition",
                            &menu);
}
} // namespace

Engine::CanvasGroup* Transition::BodyGroup(Menu& menu) const {
    Body* body = menu.Body();
    Engine::CanvasGroup* g = body ? body->CanvasGroup() : nullptr;
    if (!g) Missing(*this, KindName(), menu, "canvas group");
    return g;
}

Engine::RectTransform* Transition::BodyRect(Menu& menu) const {
    Body* body = menu.Body();
    Engine::RectTransform* rt = body ? body->RectTransform() : nullptr;
    if (!rt) Missing(*this, KindName(), menu, "rect transform");
    return rt;
}

Engine::SceneObject* Transition::BodyObject(Menu& menu) const {
    Body* body = menu.Body();
    if (!body) {
        Missing(*this, KindName(), menu, "object");
        return nullptr;
    }
    // Scales go to the body's rect transform, which may sit on another object than the Body.
    if (Engine::RectTransform* rt = body->RectTransform()) return &rt->Owner();
    return &body->Owner();
}

void Transition::CheckDuration(const char* field, float& value) {
    // NaN fails this comparison too, so it is also replaced by 0.
    if (value >= 0) return;
    Engine::Debug::LogError(KindName() + " \"" + Name() + "\": " + field + " is negative (" +
                            std::to_string(value) + "); it runs as 0");
    value = 0;
}

float TrackProgress(double now, double start, float duration, const Engine::AnimationCurve& curve,
                    bool clamp) {
    if (now < start) return 0;
    // Testing the end before dividing keeps a zero duration from reaching the division: at `start`
    // it returns 1 directly. The curve is bypassed here, so a finished track is at exactly 1
    // whatever the curve's last key holds.
    if (now >= start + duration) return 1;
    // With start 2, duration 0.5 and now 2.25, t is 0.5. A curve may map that above 1 or below 0,
    // which is kept unless `clamp` is set.
    const float t = static_cast<float>((now - start) / duration);
    const float eased = Ease(curve, t);
    return clamp ? std::clamp(eased, 0.0f, 1.0f) : eased;
}

} // namespace VorplexTools::Menus
