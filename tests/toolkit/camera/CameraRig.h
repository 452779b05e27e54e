/*
 * Builds, for each test, a world with one scene object that carries the camera, the brain and the
 * camera manager, and gathers in `errors` the text of messages logged above the plain log level.
 * The listener is attached before anything is created, so messages from creation are caught as
 * well. AddCamera puts further managed cameras into the same world, and Priority and ViewPosition
 * read back the results that tests compare.
 */
#pragma once
// A rendering camera with its brain and the camera manager, plus managed plain virtual cameras, in a
// test world whose frames last a quarter second (blend times stay exact).
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/SceneObject.h"
#include "toolkit/camera/CameraManager.h"
#include "toolkit/camera/ManagedCameraKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace CameraTesting {

namespace CM = VorplexTools::CameraManager;

struct CameraRig : ::testing::Test {
    Engine::Testing::TestWorld w{0.25f};
    Engine::SceneObject* rig = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    CM::CameraManager* manager = nullptr;
    // The fixture owns this transition and the manager only receives the raw pointer in SetUp. One
    // second is exactly four frames of 0.25 s.
    std::unique_ptr<CM::Transition> managerDefault =
        CM::Transition::Create(1.0f, Engine::CameraBlendStyle::EaseInOut);
    std::vector<std::string> errors;

    void SetUp() override {
        Engine::Debug::OnMessage().Add(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type != Engine::LogType::Log) errors.push_back(message);
            },
            this);
        // The batch stays open to the end of SetUp, so the default transition is assigned while
        // creation is still grouped.
        Engine::World::CreationBatch batch(w.world());
        rig = w.Create("CameraRig");
        camera = rig->AddComponent<Engine::Camera>();
        brain = rig->AddComponent<Engine::CameraBrain>();
        manager = rig->AddComponent<CM::CameraManager>();
        manager->defaultTransition = managerDefault.get();
    }
    // The listener captures `this`, so it has to go before the fixture does.
    void TearDown() override { Engine::Debug::OnMessage().RemoveOwner(this); }

    CM::ManagedVirtualCamera* AddCamera(const std::string& name, Engine::Vector3 position,
                                        bool stayActivate = false, bool setCurrentOnCreation = false,
                                        CM::Transition* defaultTransition = nullptr) {
        // As in SetUp, the settings below are written before this batch closes at the return.
        Engine::World::CreationBatch batch(w.world());
        Engine::SceneObject* o = w.Create(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<Engine::VirtualCamera>();
        auto* managed = o->AddComponent<CM::ManagedVirtualCamera>();
        managed->stayActivate = stayActivate;
        managed->setCurrentOnCreation = setCurrentOnCreation;
        managed->defaultTransition = defaultTransition;
        return managed;
    }
    static int Priority(CM::ManagedCamera* c) { return c->VirtualCameraBase()->Priority(); }
    Engine::Vector3 ViewPosition() const { return rig->GetTransform().Position(); }
};

} // namespace CameraTesting
