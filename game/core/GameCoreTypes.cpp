#include "game/core/GameCoreTypes.h"

#include "game/core/FXManager.h"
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
    r.Enum<CurrencyType>("CurrencyType")
        .Value("NUGGET", CurrencyType::NUGGET)
        .Value("GOLD", CurrencyType::GOLD)
        .Value("MONEY", CurrencyType::MONEY)
        .Value("JEWELRY", CurrencyType::JEWELRY)
        .Value("DIRT", CurrencyType::DIRT);
    r.Enum<GameState>("GameState")
        .Value("MENU", GameState::MENU)
        .Value("GAME", GameState::GAME)
        .Value("SUCCESS", GameState::SUCCESS)
        .Value("FAIL", GameState::FAIL);
    r.Enum<UIView>("UIView")
        .Value("MAIN_MENU", UIView::MAIN_MENU)
        .Value("IN_GAME", UIView::IN_GAME)
        .Value("SUCCESS", UIView::SUCCESS)
        .Value("FAIL", UIView::FAIL)
        .Value("MESSAGE", UIView::MESSAGE)
        .Value("SETTINGS", UIView::SETTINGS);
    r.Enum<ParticleId>("ParticleId")
        .Value("BUILD", ParticleId::BUILD)
        .Value("DIRTEFFECT", ParticleId::DIRTEFFECT)
        .Value("NUGGETEFFECT", ParticleId::NUGGETEFFECT);
    r.Enum<ParticleGoId>("ParticleGoId").Value("GOLDPICK", ParticleGoId::GOLDPICK);
    r.Enum<SoundId>("SoundId");

    r.Record<MinMaxFloat>("MinMaxFloat").Field("min", &MinMaxFloat::min).Field("max", &MinMaxFloat::max);
    r.Record<MinMaxInt>("MinMaxInt").Field("min", &MinMaxInt::min).Field("max", &MinMaxInt::max);

    r.Component<StateManager>("StateManager")
        .Field("m_persistAcrossScene", &StateManager::m_persistAcrossScene);
    r.Component<SaveManager>("SaveManager")
        .Field("m_persistAcrossScene", &SaveManager::m_persistAcrossScene)
        .Field("m_saveVersion", &SaveManager::m_saveVersion);

    r.Record<ParticleData>("ParticleData")
        .Field("m_id", &ParticleData::m_id)
        .Field("m_particle", &ParticleData::m_particle);
    r.Record<ParticleGoData>("ParticleGoData")
        .Field("_id", &ParticleGoData::_id)
        .Field("_prefab", &ParticleGoData::_prefab);
    r.Component<FXManager>("FXManager")
        .Field("m_persistAcrossScene", &FXManager::m_persistAcrossScene)
        .Field("m_particlesList", &FXManager::m_particlesList)
        .Field("m_GoList", &FXManager::m_GoList);

    r.Record<SoundAsset>("SoundAsset")
        .Field("id", &SoundAsset::id)
        .Field("clip", &SoundAsset::clip)
        .Field("volume", &SoundAsset::volume)
        .Field("maxSources", &SoundAsset::maxSources)
        .Field("loop", &SoundAsset::loop);
    r.Component<SoundManager>("SoundManager")
        .Field("m_persistAcrossScene", &SoundManager::m_persistAcrossScene)
        .Field("m_soundList", &SoundManager::m_soundList)
        .Field("m_active", &SoundManager::m_active);
}
