#pragma once
// A menu transition: a data asset that animates a menu's body while it shows or hides, going from
// its start (from) values to its end (to) values. It holds no run state, so one asset may animate
// several menus at once: each play is a routine handed to the menu manager (PlayTransition), which
// stops the transition already running on that menu. The routine's first step runs inside Play;
// at the end it applies the end values and invokes the callback. A stopped routine does neither.
#include "platform/animation/AnimationCurve.h"
#include "platform/base/Event.h"
#include "platform/resources/DataAsset.h"
#include "platform/time/Routine.h"
#include "toolkit/menus/MenusTypes.h"

#include <functional>
#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace VorplexTools::Menus {

using Callback = std::function<void()>;

class Menu;

class Transition : public Engine::DataAsset {
public:
    // Starts the animation on the menu; `callback` runs when it ends.
    virtual void Play(Menu& menu, Callback callback = {}) = 0;
    // Stops the transition running on the menu and puts the body at the start values at once.
    virtual void SetToFrom(Menu& menu) = 0;
    // The same with the end values.
    virtual void SetToTo(Menu& menu) = 0;

protected:
    // Hands the routine to the menu's manager. Without a manager the routine cannot run: the error
    // is logged, the end values are applied and the callback runs at once.
    void Run(Menu& menu, Engine::Routine routine, const Callback& callback);
    // The manager's StopTransition for the menu, when there is a manager.
    static void Stop(Menu& menu);

    // The parts of the menu's body that transitions drive; a missing one is logged (once per call)
    // and that track is skipped.
    Engine::CanvasGroup* BodyGroup(Menu& menu) const;
    Engine::RectTransform* BodyRect(Menu& menu) const;
    // The object of the body's rect transform (the Body's own object without one): what scales drive.
    Engine::SceneObject* BodyObject(Menu& menu) const;

    // Data that makes no sense as read from a file (a negative duration) is reported with the asset's name.
    void CheckDuration(const char* field, float& value);
    std::string KindName() const;
};

// The curve's value at t, or t itself when the curve has no keys ("no curve").
inline float Ease(const Engine::AnimationCurve& curve, float t) {
    return curve.Empty() ? t : curve.Evaluate(t);
}

// Progress of a track that starts at `start` and lasts `duration`: 0 before it, 1 from its end,
// the eased fraction in between (clamped to 0..1 when `clamp`).
float TrackProgress(double now, double start, float duration, const Engine::AnimationCurve& curve,
                    bool clamp);

} // namespace VorplexTools::Menus
