#pragma once
// The managed cameras of each kind of virtual camera: each holds the same virtual camera as the base,
// under its own kind, found on the same object when not set.
#include "platform/camera/BlendListCamera.h"
#include "platform/camera/ClearShotCamera.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/MixingCamera.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/reflection/Binding.h"
#include "toolkit/camera/ManagedCamera.h"

namespace VorplexTools::CameraManager {

// A plain virtual camera.
class ManagedVirtualCamera : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedVirtualCamera>& b);
    Engine::Weak<Engine::VirtualCamera> virtualCamera;

    Engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
    void Reset() override;
};

// A free-look camera orbiting a target.
class ManagedFreeLook : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedFreeLook>& b);
    Engine::Weak<Engine::FreeLookCamera> freeLook;

    Engine::FreeLookCamera* FreeLook() const { return freeLook.Get(); }
    void Reset() override;
};

// A clear-shot group.
class ManagedClearShot : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedClearShot>& b);
    Engine::Weak<Engine::ClearShotCamera> clearShot;

    Engine::ClearShotCamera* ClearShot() const { return clearShot.Get(); }
    void Reset() override;
};

// A mixing group.
class ManagedMixingCamera : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedMixingCamera>& b);
    Engine::Weak<Engine::MixingCamera> mixingCamera;

    Engine::MixingCamera* MixingCamera() const { return mixingCamera.Get(); }
    void Reset() override;
};

// A state-driven group.
class ManagedStateDrivenCamera : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedStateDrivenCamera>& b);
    Engine::Weak<Engine::StateDrivenCamera> stateDrivenCamera;

    Engine::StateDrivenCamera* StateDrivenCamera() const { return stateDrivenCamera.Get(); }
    void Reset() override;
};

// A blend-list group.
class ManagedBlendListCamera : public ManagedCamera {
public:
    static void Bind(Engine::TypeBuilder<ManagedBlendListCamera>& b);
    Engine::Weak<Engine::BlendListCamera> blendListCamera;

    Engine::BlendListCamera* BlendListCamera() const { return blendListCamera.Get(); }
    void Reset() override;
};

} // namespace VorplexTools::CameraManager
