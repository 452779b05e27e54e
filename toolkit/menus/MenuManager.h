#pragma once
// The registry of every menu, under the policy: kept across scene loads, a newcomer replaces the
// registered manager together with its whole object, never created on demand.
//
// It shows and hides menus through transitions that it runs as its own routines (one per menu: a
// new one stops the one running), counts requests to block the pointer and raises a full-screen
// blocker while the count is above 0, and can switch listed menus transparent (invisible mode).
//
// A transition stopped by another one on the same menu gives back the block its start took, so the
// blocker never outlives the transitions that raised it.
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/time/Routine.h"
#include "toolkit/core/singletons/Singleton.h"
#include "toolkit/menus/Menu.h"
#include "toolkit/menus/MenuList.h"
#include "toolkit/menus/MenusTypes.h"
#include "toolkit/menus/Transition.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VorplexTools::Menus {

class MenuManager : public Singleton<MenuManager> {
public:
    static void Bind(Engine::TypeBuilder<MenuManager>& b);
    // Editor-set.
    Transition* transitionIn = nullptr;
    Transition* transitionOut = nullptr;
    Menus::MenuList menuList;

    const std::map<std::string, Engine::Weak<Menu>>& Menus() const { return menusInDictionnary; }
    std::vector<Menu*> MenusAsList() const;
    Transition* TransitionIn() const { return transitionIn; }
    Transition* TransitionOut() const { return transitionOut; }
    const Menus::MenuList& MenuList() const { return menuList; }

    // The menu registered under `name`; logs "Unable to find menu <name>!" when there is none.
    Menu* GetMenu(const std::string& name) const;
    // The first registered menu that is a T; none without a message.
    template <typename T> T* GetMenu() const {
        for (Menu* m : MenusAsList())
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
    // Registers the menu under its ID and initializes it; a second menu under a taken ID is refused
    // with an error (menu names must be unique).
    void AddMenu(Menu& menu);
    void RemoveMenu(Menu& menu);

    // New lists, in registration order.
    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    void HideAllMenusImmediately();
    // Hides every shown or showing menu with its default transition; `callback` runs once all of
    // them have hidden (at once when none is shown).
    void HideAllMenus(Callback callback = {});

    bool InvisibleMode() const { return _invisibleMode; }
    void SetInvisibleMode(bool value);

    void Block();
    void Unblock(bool force = false);
    bool IsBlocked() const { return block > 0; }
    int BlockCount() const { return block; }
    Engine::SceneObject* Blocker() const { return blocker.Get(); }

    // Stops the transition running on the menu, starts `routine` on the manager and records it.
    void PlayTransition(Menu& menu, Engine::Routine routine);
    // Stops the menu's running transition (without its end steps) and forgets it.
    void StopTransition(Menu& menu);
    bool IsTransitionRunning(const Menu& menu) const;

protected:
    void Awake() override;

private:
    friend class Menu;

    // A block taken by a menu's show or hide, given back once: by the transition's end or by its stop.
    struct BlockHold {
        bool released = false;
    };
    struct Transitioner {
        Engine::RoutineHandle routine;
        std::uint64_t serial = 0;
        // Every block still held for this transition. A show or hide that ended inside its Play may
        // have started this one from its callback: its own hold is given back by then, and the
        // holds of the two are never mixed up.
        std::vector<std::shared_ptr<BlockHold>> holds;
    };
    void MakeBlocker();
    // Blocks, and hands back the hold that gives the block back.
    std::shared_ptr<BlockHold> HoldBlock();
    // Hands the block to the transition recorded for the menu since `serialBefore`, if it still runs.
    void AttachHold(const Menu& menu, const std::shared_ptr<BlockHold>& hold, std::uint64_t serialBefore);
    void Release(const std::shared_ptr<BlockHold>& hold);
    std::vector<Menu*> Filter(bool (Menu::*test)() const) const;

    std::map<std::string, Engine::Weak<Menu>> menusInDictionnary;
    std::vector<Engine::Weak<Menu>> menusInList;
    Engine::Weak<Engine::SceneObject> blocker;
    int block = 0;
    bool _invisibleMode = false;
    std::map<std::uint64_t, Transitioner> _transitioners; // by the menu's instance id
    std::uint64_t transitionSerial_ = 0;
};

} // namespace VorplexTools::Menus
