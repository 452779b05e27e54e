/*
 * Takes a menu between hidden and shown, at once or through a transition, and calls the hooks,
 * events and caller's callback on the way. Show and Hide set the in-between state, may take a
 * pointer block from the manager, and start the chosen transition. The lambda passed to that
 * transition sets the final state and gives the block back. Without a transition they hand over to
 * the immediate versions, which first stop whatever is running on the menu.
 */
#include "toolkit/menus/Menu.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "toolkit/menus/Body.h"
#include "toolkit/menus/MenuManager.h"
#include "toolkit/menus/MenuVisibility.h"

namespace VorplexTools::Menus {

Menus::Body* Menu::Body() const {
    return body.Get();
}

MenuManager* Menu::Manager() const {
    // AddMenu sets manager_. Before registration, or once that manager is gone, the singleton
    // instance is used instead, and it can be null, so callers check the result.
    if (MenuManager* m = manager_.Get()) return m;
    return MenuManager::Instance();
}

MenuVisibility* Menu::Visibility() const {
    // The lookup repeats while the weak reference is empty, so a component added later, or one
    // replacing a destroyed one, is still found.
    if (!_menuVisibility) _menuVisibility.Reset(Owner().GetComponent<MenuVisibility>());
    return _menuVisibility.Get();
}

bool Menu::InInvisibleList() const {
    const MenuVisibility* v = Visibility();
    return v && v->InInvisibleList;
}

void Menu::SetInvisibleMode(bool value) {
    invisibleMode = value;
    if (Engine::CanvasGroup* g = overrideCanvasGroup.Get()) g->SetAlpha(value ? 0.0f : 1.0f);
}

void Menu::StopRunningTransition() {
    if (MenuManager* m = Manager()) m->StopTransition(*this);
}

void Menu::Initialize() {
    // Showing at registration does not close other menus, so several with showAtInit set can be up
    // together.
    if (showAtInit) {
        ShowImmediately({}, false);
        return;
    }
    state = States::Hidden;
    Owner().SetActive(false);
}

void Menu::ShowImmediately(Callback callback, bool closeShownMenus) {
    if (closeShownMenus)
        if (MenuManager* m = Manager()) m->HideAllMenusImmediately();
    // Must come before the state change: a transition left running would later write its own final
    // state over this one.
    StopRunningTransition();
    state = States::Shown;
    Owner().SetActive(true);
    OnShowStart();
    OnShowStartEvent.Raise();
    Engine::Invoke(callback);
    OnShowEnd();
    OnShowEndEvent.Raise();
}

void Menu::HideImmediately(Callback callback) {
    StopRunningTransition();
    state = States::Hidden;
    Owner().SetActive(false);
    OnHideStart();
    OnHideStartEvent.Raise();
    OnHideEnd();
    OnHideEndEvent.Raise();
    Engine::Invoke(callback);
}

void Menu::Show(Callback callback, bool closeShownMenus, Transition* transition, bool autoBlock) {
    MenuManager* manager = Manager();
    if (closeShownMenus && manager) manager->HideAllMenus();
    if (state == States::Show) return;
    if (state == States::Shown) {
        Engine::Invoke(callback);
        return;
    }
    Transition* chosen = transition ? transition : transitionIn;
    if (!chosen && manager) chosen = manager->transitionIn;
    if (!chosen) {
        ShowImmediately(std::move(callback), false);
        return;
    }
    // Set ahead of the hook and event, so that a plain Show called from inside them returns at the
    // state check above.
    state = States::Show;
    OnShowStart();
    OnShowStartEvent.Raise();
    Owner().SetActive(true);
    const auto hold = autoBlock && manager ? manager->HoldBlock() : nullptr;
    // Read before Play so that AttachHold can tell a transition started by this call from an older
    // one.
    const std::uint64_t serialBefore = manager ? manager->transitionSerial_ : 0;
    // The end step may run many frames later, when the menu or its manager could be destroyed, so
    // both are held weakly. The block is released before the menu is checked, which returns it
    // even if the menu is gone.
    Engine::Weak<Menu> self(this);
    Engine::Weak<MenuManager> owner(manager);
    chosen->Play(*this, [self, owner, hold, callback] {
        if (MenuManager* m = owner.Get()) m->Release(hold);
        Menu* menu = self.Get();
        if (!menu) return;
        menu->state = States::Shown;
        Engine::Invoke(callback);
        menu->OnShowEnd();
        menu->OnShowEndEvent.Raise();
    });
    // Done after Play, since the record to attach to is created during it. If the transition
    // already ended inside Play, the hold is released by now and AttachHold ignores it.
    if (manager && hold) manager->AttachHold(*this, hold, serialBefore);
}

void Menu::Hide(Callback callback, Transition* transition, bool autoBlock) {
    // A call during a running hide returns without invoking its callback, unlike a call on a menu
    // that is already hidden.
    if (state == States::Hide) return;
    if (state == States::Hidden) {
        Engine::Invoke(callback);
        return;
    }
    MenuManager* manager = Manager();
    Transition* chosen = transition ? transition : transitionOut;
    if (!chosen && manager) chosen = manager->transitionOut;
    if (!chosen) {
        HideImmediately(std::move(callback));
        return;
    }
    state = States::Hide;
    OnHideStart();
    OnHideStartEvent.Raise();
    const auto hold = autoBlock && manager ? manager->HoldBlock() : nullptr;
    const std::uint64_t serialBefore = manager ? manager->transitionSerial_ : 0;
    Engine::Weak<Menu> self(this);
    Engine::Weak<MenuManager> owner(manager);
    chosen->Play(*this, [self, owner, hold, callback, chosen] {
        Menu* menu = self.Get();
        if (!menu) {
            if (MenuManager* m = owner.Get()) m->Release(hold);
            return;
        }
        menu->state = States::Hidden;
        menu->Owner().SetActive(false);
        // The hidden body rests at the transition's start values.
        chosen->SetToFrom(*menu);
        // Comes after the object is switched off. Release acts once per hold, so it does nothing
        // if stopping the transition has already given this one back.
        if (MenuManager* m = owner.Get()) m->Release(hold);
        menu->OnHideEnd();
        menu->OnHideEndEvent.Raise();
        Engine::Invoke(callback);
    });
    if (manager && hold) manager->AttachHold(*this, hold, serialBefore);
}

// The numeric order of the states matters: IsDisplayed tests for values above Hidden, which takes
// in Hide, Shown and Show.
void Menu::Bind(Engine::TypeBuilder<Menu::States>& b) {
    b.Value("NotInit", Menu::States::NotInit)
        .Value("Hidden", Menu::States::Hidden)
        .Value("Hide", Menu::States::Hide)
        .Value("Shown", Menu::States::Shown)
        .Value("Show", Menu::States::Show);
}

// A state set through this binding does not outlast registration, since Menu's own Initialize sets
// Shown or Hidden whatever it finds.
void Menu::Bind(Engine::TypeBuilder<Menu>& b) {
    b.Field("state", &Menu::state)
        .Field("transitionIn", &Menu::transitionIn)
        .Field("transitionOut", &Menu::transitionOut)
        .Field("showAtInit", &Menu::showAtInit)
        .Field("body", &Menu::body)
        .Field("overrideCanvasGroup", &Menu::overrideCanvasGroup)
        .Field("invisibleMode", &Menu::invisibleMode);
}

} // namespace VorplexTools::Menus
