#pragma once
// A screen of the user interface. Its object carries a canvas, a canvas scaler and a pointer
// raycaster, so every menu is a canvas of its own; the menu manager registers it by its object's
// name and drives it through five states:
//
//   NotInit -> Hidden / Shown at registration (showAtInit)
//   Show    while a show transition runs, then Shown;  Hide while a hide transition runs, then Hidden
//
// The orders of the steps are not symmetric: a show ends with the callback before the end hook and
// event, a hide ends with the end hook and event before the callback; a show with a transition runs
// the start hook and event before it activates the object, an immediate show activates it first.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/menus/Transition.h"

#include <cstdint>
#include <string>

namespace Engine {
class CanvasGroup;
}

namespace VorplexTools::Menus {

class Body;
class MenuManager;
class MenuVisibility;

class Menu : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<Menu>& b);
    enum class States : std::int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };
    static void Bind(Engine::TypeBuilder<States>& b);

    // Editor-set.
    States state = States::NotInit;
    Transition* transitionIn = nullptr;
    Transition* transitionOut = nullptr;
    bool showAtInit = false;
    Engine::Weak<Menus::Body> body;
    Engine::Weak<Engine::CanvasGroup> overrideCanvasGroup;
    bool invisibleMode = false;

    // Raised right after the hook of the same name.
    Engine::Event<> OnShowStartEvent;
    Engine::Event<> OnShowEndEvent;
    Engine::Event<> OnHideStartEvent;
    Engine::Event<> OnHideEndEvent;

    // The name of the menu's object.
    const std::string& ID() const { return Owner().Name(); }
    States State() const { return state; }
    bool IsDisplayed() const { return state > States::Hidden; }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }
    Menus::Body* Body() const;

    bool InvisibleMode() const { return invisibleMode; }
    // Makes the override canvas group transparent (or opaque again); state and object stay as they are.
    void SetInvisibleMode(bool value);
    // The flag of the MenuVisibility on the menu's object; false without one.
    bool InInvisibleList() const;

    // The manager that registered the menu, else the registered one (none without a manager).
    MenuManager* Manager() const;

    // Called at registration: shown at once when showAtInit, else hidden (object deactivated, no hook).
    virtual void Initialize();
    void ShowImmediately(Callback callback = {}, bool closeShownMenus = false);
    // The transition is the argument, else the menu's transitionIn, else the manager's; without any,
    // the show is immediate. While showing, another Show does nothing; once shown, it only calls back.
    void Show(Callback callback = {}, bool closeShownMenus = false, Transition* transition = nullptr,
              bool autoBlock = true);
    void HideImmediately(Callback callback = {});
    void Hide(Callback callback = {}, Transition* transition = nullptr, bool autoBlock = true);

    // The show/hide hooks; empty here, for the screens to fill in.
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

private:
    friend class MenuManager;

    MenuVisibility* Visibility() const;
    // An immediate change of state ends a transition still running on the menu.
    void StopRunningTransition();

    mutable Engine::Weak<MenuVisibility> _menuVisibility;
    Engine::Weak<MenuManager> manager_;
};

} // namespace VorplexTools::Menus
