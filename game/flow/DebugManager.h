#pragma once
// Debug shortcuts for buttons: fill the stored amounts, restart the location.
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <cstdint>

class DebugManager : public Engine::Component {
public:
    std::int32_t PlayerNugget = 0;
    std::int32_t PlayerGold = 0;
    std::int32_t PlayerMoney = 0;

    // Writes the three amounts (each write unlocks its resource and tells the HUD).
    void ApplyMoney();
    // Rebuilds the current location from its start.
    void RestartLevel();

    static void Bind(Engine::TypeBuilder<DebugManager>& b);
};

// Loads level 1 through the level manager on its first frame (build checks).
class StartTestScript : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<StartTestScript>& b);

protected:
    void Start() override;
};

// Loads a level by index, for a button to call (build checks).
class MenuTestScript : public Engine::Component {
public:
    void LoadLevel(int i);

    static void Bind(Engine::TypeBuilder<MenuTestScript>& b);
};
