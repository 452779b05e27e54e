/*
 * Builds a small UI world for menu tests and records what its menus do as a list of strings.
 * MenuWorld sets up the screen, the UI system and a manager with one child object per MenuSetup;
 * LoggingMenu is the menu type placed on each, so its hooks can be compared in order. Tests set a
 * menu's log before they trigger anything they want recorded, then reach menus, bodies and canvas
 * groups by name through the manager.
 */
#pragma once
// A menu manager with menus built in code, on a manual clock of 1/8 s frames (exact in binary), and
// a menu that logs its hooks, events and callbacks.
#include "tests/support/TestWorld.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "toolkit/menus/Body.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/MenuManager.h"
#include "toolkit/menus/MenuVisibility.h"
#include "toolkit/menus/MenusTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

using Log = std::vector<std::string>;

class LoggingMenu : public VorplexTools::Menus::Menu {
public:
    Log* log = nullptr;

    // The entry also tells whether the menu's object was already active when the hook ran, so a
    // test can pin down the activation order.
    void OnShowStart() override { Note(Owner().ActiveSelf() ? "ShowStart(active)" : "ShowStart(inactive)"); }
    void OnShowEnd() override { Note("ShowEnd"); }
    void OnHideStart() override { Note("HideStart"); }
    void OnHideEnd() override { Note("HideEnd"); }
    void Listen() {
        OnShowStartEvent.Add([this] { Note("ShowStartEvent"); });
        OnShowEndEvent.Add([this] { Note("ShowEndEvent"); });
        OnHideStartEvent.Add([this] { Note("HideStartEvent"); });
        OnHideEndEvent.Add([this] { Note("HideEndEvent"); });
    }
    // The returned function keeps a pointer to this menu, so the menu must outlive it; the text is
    // copied.
    std::function<void()> Callback(const std::string& what = "callback") {
        return [this, what] { Note(what); };
    }

private:
    void Note(const std::string& s) {
        // The log belongs to the test; while the pointer is null, notes are dropped.
        if (log) log->push_back(s);
    }
};

struct MenuSetup {
    std::string name;
    bool showAtInit = false;
    Vector2 bodySize{800, 600};
};

struct MenuWorld {
    TestWorld w{0.125f};
    UISystem* ui = nullptr;
    SceneObject* root = nullptr;
    VorplexTools::Menus::MenuManager* manager = nullptr;

    // The manager and its menus, made in one creation batch as a scene load would.
    explicit MenuWorld(const std::vector<MenuSetup>& menus = {{"Main"}},
                       const std::function<void(VorplexTools::Menus::MenuManager&)>& configure = {}) {
        VorplexTools::RegisterToolkitMenusTypes(Registry::Get());
        w->GetScreen().SetSize(1000, 2000);
        ui = &w->AddSystem<UISystem>(w.world());
        World::CreationBatch batch(w.world());
        root = w.Create("MenuManager");
        manager = root->AddComponent<VorplexTools::Menus::MenuManager>();
        for (const MenuSetup& setup : menus)
            MakeMenu(setup);
        // Runs while the batch is still open, after the menus exist, so settings made here are in
        // place before the batch ends.
        if (configure) configure(*manager);
    }

    LoggingMenu* MakeMenu(const MenuSetup& setup) {
        SceneObject* o = w.Create(setup.name, root);
        o->AddComponent<Canvas>();
        o->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        o->AddComponent<PointerRaycaster>();
        SceneObject* b = w.Create("Body", o);
        RectTransform::Of(*b).SetSizeDelta(setup.bodySize);
        b->AddComponent<CanvasGroup>();
        auto* body = b->AddComponent<VorplexTools::Menus::Body>();
        auto* menu = o->AddComponent<LoggingMenu>();
        menu->showAtInit = setup.showAtInit;
        menu->body = body;
        return menu;
    }

    // The cast holds because MakeMenu gives the menus it makes a LoggingMenu; the name must be one
    // passed in a MenuSetup.
    LoggingMenu& Menu(const std::string& name) { return *static_cast<LoggingMenu*>(manager->GetMenu(name)); }
    CanvasGroup& Group(const std::string& name) { return *Menu(name).Body()->CanvasGroup(); }
    RectTransform& BodyRect(const std::string& name) { return *Menu(name).Body()->RectTransform(); }
};

} // namespace Engine::Testing
