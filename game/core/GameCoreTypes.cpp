/*
 * Feeds the game core's enums, records and components to the reflection registry, after the
 * toolkit, particle and audio registrations. For each type the registry makes a builder under the
 * given name, and the matching Bind fills it with fields or values.
 */
#include "game/core/GameCoreTypes.h"

#include "game/core/ClickSounds.h"
#include "game/core/FXManager.h"
#include "game/core/FixedRotation.h"
#include "game/core/FloatingNumber.h"
#include "game/core/InputManager.h"
#include "game/core/MinMax.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StateManager.h"

#include "platform/audio/AudioTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/reflection/Reflection.h"
#include "toolkit/core/singletons/ToolkitSingletonsTypes.h"

using namespace Engine;

void RegisterGameCoreTypes(Registry& r) {
    VorplexTools::RegisterToolkitSingletonsTypes(r);
    Engine::RegisterPlatformParticleTypes(r);
    Engine::RegisterPlatformAudioTypes(r);
    // An enum cannot have member functions, so its Bind is a free overload picked by the builder's
    // type. The name is a separate string: renaming the C++ type does not change it.
    Bind(r.Enum<CurrencyType>("CurrencyType"));
    Bind(r.Enum<GameState>("GameState"));
    Bind(r.Enum<UIView>("UIView"));
    Bind(r.Enum<ParticleId>("ParticleId"));
    Bind(r.Enum<ParticleGoId>("ParticleGoId"));
    Bind(r.Enum<SoundId>("SoundId"));
    MinMaxFloat::Bind(r.Record<MinMaxFloat>("MinMaxFloat"));
    MinMaxInt::Bind(r.Record<MinMaxInt>("MinMaxInt"));
    StateManager::Bind(r.Component<StateManager>("StateManager"));
    SaveManager::Bind(r.Component<SaveManager>("SaveManager"));
    ParticleData::Bind(r.Record<ParticleData>("ParticleData"));
    ParticleGoData::Bind(r.Record<ParticleGoData>("ParticleGoData"));
    FXManager::Bind(r.Component<FXManager>("FXManager"));
    FloatingNumber::Bind(r.Component<FloatingNumber>("FloatingNumber"));
    FixedRotation::Bind(r.Component<FixedRotation>("FixedRotation"));
    SoundAsset::Bind(r.Record<SoundAsset>("SoundAsset"));
    SoundManager::Bind(r.Component<SoundManager>("SoundManager"));
    ClickSounds::Bind(r.Component<ClickSounds>("ClickSounds"));
    // This enum is nested, so its Bind is an overload inside InputManager. It is registered ahead
    // of the component whose m_holdType field uses it.
    InputManager::Bind(r.Enum<InputManager::HoldType>("HoldType", "InputManager.HoldType"));
    InputManager::Bind(r.Component<InputManager>("InputManager"));
}
