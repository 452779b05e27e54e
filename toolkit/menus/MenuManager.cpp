/*
 * Keeps the registered menus, runs their transitions as routines and counts the requests to block
 * the pointer. Awake registers the menus found under its object, then builds the blocker. During a
 * Show or Hide, HoldBlock raises the count, PlayTransition records the routine under the menu's
 * instance id, and AttachHold ties the hold to that record so that StopTransition can return it.
 * Menus are held weakly, so lookups pass over those that no longer exist.
 */
#include "toolkit/menus/MenuManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace VorplexTools::Menus {

void MenuManager::Awake() {
    for (Menu* menu : Owner().GetComponentsInChildren<Menu>(true))
        AddMenu(*menu);
    MakeBlocker();
}

void MenuManager::MakeBlocker() {
    Engine::SceneObject* b = GetWorld().CreateObject("Blocker", &Owner());
    auto* canvas = b->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 999999;
    b->AddComponent<Engine::PointerRaycaster>();
    Engine::RectTransform& rt = Engine::RectTransform::Of(*b);
    // Anchors in opposite corners with a zero size delta stretch the rect over its whole parent.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    // The image is fully transparent: it gives the raycaster a surface to hit without being seen.
    b->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0);
    b->SetActive(false);
    blocker.Reset(b);
}

std::vector<Menu*> MenuManager::MenusAsList() const {
    std::vector<Menu*> out;
    for (const auto& m : menusInList)
        if (Menu* menu = m.Get()) out.push_back(menu);
    return out;
}

Menu* MenuManager::GetMenu(const std::string& name) const {
    auto it = menusInDictionnary.find(name);
    // An entry can outlive its menu. It then counts as missing and is logged like an unknown name.
    if (it != menusInDictionnary.end())
        if (Menu* m = it->second.Get()) return m;
    Engine::Debug::LogError("Unable to find menu " + name + "!");
    return nullptr;
}

void MenuManager::AddMenu(Menu& menu) {
    const std::string id = menu.ID();
    // A name whose earlier menu has been destroyed is free again, and the new menu takes over its
    // entry.
    if (auto it = menusInDictionnary.find(id); it != menusInDictionnary.end() && it->second.Get()) {
        Engine::Debug::LogError("A menu named " + id + " is already registered (" + menu.Owner().Path() +
                                    "); menu names must be unique",
                                &menu);
        return;
    }
    std::string missing;
    if (!menu.Owner().GetComponent<Engine::Canvas>()) missing += " Canvas";
    if (!menu.Owner().GetComponent<Engine::CanvasScaler>()) missing += " CanvasScaler";
    if (!menu.Owner().GetComponent<Engine::PointerRaycaster>()) missing += " PointerRaycaster";
    // This is only a warning, and the menu is registered all the same.
    if (!missing.empty())
        Engine::Debug::LogWarning("Menu " + id + " (" + menu.Owner().Path() + ") lacks" + missing +
                                      ": every menu is a canvas of its own",
                                  &menu);
    menusInDictionnary[id] = &menu;
    menusInList.emplace_back(&menu);
    // Registration is complete before Initialize runs, because a menu shown at once calls hooks
    // that may look up the menu or its manager.
    menu.manager_.Reset(this);
    Engine::RectTransform::Of(menu.Owner()).SetAnchoredPosition({0, 0});
    menu.Initialize();
}

void MenuManager::RemoveMenu(Menu& menu) {
    // The entry goes only if it refers to this very menu. A refused duplicate has the same name,
    // and removing it must not drop the registered one.
    if (auto it = menusInDictionnary.find(menu.ID()); it != menusInDictionnary.end() && it->second.Is(&menu))
        menusInDictionnary.erase(it);
    std::erase_if(menusInList, [&](const Engine::Weak<Menu>& m) { return m.Is(&menu) || !m.Get(); });
}

std::vector<Menu*> MenuManager::Filter(bool (Menu::*test)() const) const {
    std::vector<Menu*> out;
    for (Menu* m : MenusAsList())
        if ((m->*test)()) out.push_back(m);
    return out;
}

std::vector<Menu*> MenuManager::DisplayedMenus() const {
    return Filter(&Menu::IsDisplayed);
}
std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
    return Filter(&Menu::IsShownOrAlmost);
}
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
    return Filter(&Menu::IsHiddenOrAlmost);
}

void MenuManager::HideAllMenusImmediately() {
    // A menu already in Hide is not listed, so its own transition carries on.
    for (Menu* m : ShownOrAlmostMenus())
        m->HideImmediately();
}

void MenuManager::HideAllMenus(Callback callback) {
    const std::vector<Menu*> menus = ShownOrAlmostMenus();
    if (menus.empty()) {
        Engine::Invoke(callback);
        return;
    }
    // The total is fixed before the first Hide, since a hide without a transition counts down
    // inside the loop. With three menus the count goes 3, 2, 1, 0, and only the step to 0 gets
    // past the check to run the callback.
    auto countdown = std::make_shared<int>(static_cast<int>(menus.size()));
    auto pending = std::make_shared<Callback>(std::move(callback));
    for (Menu* m : menus) {
        m->Hide([countdown, pending] {
            if (--*countdown > 0 || !*pending) return;
            // Moved out and cleared before the call, so a countdown that comes in again finds it
            // empty and cannot run it twice.
            Callback once = std::move(*pending);
            *pending = nullptr;
            once();
        });
    }
}

void MenuManager::SetInvisibleMode(bool value) {
    if (value == _invisibleMode) return;
    _invisibleMode = value;
    for (Menu* m : MenusAsList())
        if (m->InInvisibleList()) m->SetInvisibleMode(value);
}

void MenuManager::Block() {
    ++block;
    if (auto* b = blocker.Get()) b->SetActive(true);
}

// From a count of 2, a plain call leaves 1 and the blocker stays up, while a forced one goes
// straight to 0. An extra call at 0 gives -1, which is reset to 0 so that the next Block counts
// from there.
void MenuManager::Unblock(bool force) {
    --block;
    if (block > 0 && !force) return;
    block = 0;
    if (auto* b = blocker.Get()) b->SetActive(false);
}

void MenuManager::Release(const std::shared_ptr<BlockHold>& hold) {
    // Both a transition's end and StopTransition can reach the same hold. Without the flag, the
    // second would lower the count for a block that belongs to someone else.
    if (!hold || hold->released) return;
    hold->released = true;
    Unblock(false);
}

std::shared_ptr<MenuManager::BlockHold> MenuManager::HoldBlock() {
    Block();
    return std::make_shared<BlockHold>();
}

void MenuManager::AttachHold(const Menu& menu, const std::shared_ptr<BlockHold>& hold,
                             std::uint64_t serialBefore) {
    auto it = _transitioners.find(menu.InstanceId());
    if (!hold || hold->released) return;
    // A record counts as new only if its serial is above the one read before Play. With 7 read
    // then, 8 is accepted, while 7 belongs to an earlier transition that must not receive this
    // hold.
    if (it == _transitioners.end() || it->second.serial <= serialBefore) return;
    if (GetWorld().Routines().IsRunning(it->second.routine)) it->second.holds.push_back(hold);
}

void MenuManager::PlayTransition(Menu& menu, Engine::Routine routine) {
    StopTransition(menu);
    if (!Owner().ActiveInHierarchy()) {
        Engine::Debug::LogError("The menu manager " + Owner().Path() +
                                    " is inactive: the transition of menu " + menu.ID() + " cannot play",
                                this);
        return;
    }
    const std::uint64_t id = menu.InstanceId();
    // If the first step of transition 5 starts another on the same menu, the record then carries
    // 6, and the comparison below keeps the handle of 5 from replacing the newer one.
    const std::uint64_t serial = ++transitionSerial_;
    // Stored before the routine starts, because its first step runs inside StartRoutine and may
    // already stop or replace the transition through this record.
    _transitioners[id] = Transitioner{{}, serial, {}};
    const Engine::RoutineHandle handle = StartRoutine(std::move(routine), "Transition " + menu.ID());
    // The first step has run: it may have ended the transition, or started the next one on this menu.
    if (auto it = _transitioners.find(id); it != _transitioners.end() && it->second.serial == serial)
        it->second.routine = handle;
}

void MenuManager::StopTransition(Menu& menu) {
    auto it = _transitioners.find(menu.InstanceId());
    if (it == _transitioners.end()) return;
    // Copied and erased first, so that nothing called while stopping finds the old record, and the
    // holds stay alive for the loop below.
    const Transitioner stopped = it->second;
    _transitioners.erase(it);
    if (!GetWorld().Routines().IsRunning(stopped.routine)) return;
    StopRoutine(stopped.routine);
    // A stopped routine does not reach its end callback, so its blocks are returned here.
    // Otherwise the count would stay above 0 and the blocker would remain up.
    for (const auto& hold : stopped.holds)
        Release(hold);
}

bool MenuManager::IsTransitionRunning(const Menu& menu) const {
    auto it = _transitioners.find(menu.InstanceId());
    // A record can stay behind after its routine has ended, so finding one does not prove that a
    // transition is running.
    return it != _transitioners.end() && GetWorld().Routines().IsRunning(it->second.routine);
}

void MenuManager::Bind(Engine::TypeBuilder<MenuManager>& b) {
    b.Base<Singleton<MenuManager>>()
        .Attribute(SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace,
                                      AutoCreateMode::Disable, DestroyMode::SceneObject))
        .Field("transitionIn", &MenuManager::transitionIn)
        .Field("transitionOut", &MenuManager::transitionOut)
        .Field("menuList", &MenuManager::menuList);
}

} // namespace VorplexTools::Menus
