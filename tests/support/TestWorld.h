#pragma once
// A world for tests: simulated clocks with a fixed wall-clock start, a fresh temporary data
// directory removed afterwards, and helpers to step frames, advance time and touch the screen.
#include "platform/runtime/World.h"

#include <filesystem>
#include <string>

namespace Engine::Testing {

class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 60.0f);
    // A world whose scenes, templates and resources come from `assetsDir`.
    explicit TestWorld(const std::filesystem::path& assetsDir, float frameTime = 1.0f / 60.0f);
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    Scene& scene() { return *scene_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // A root object in the test scene.
    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void Advance(double seconds);

    // One finger (id 0) in screen pixels; phases follow on the next Step.
    void TouchDown(Vector2 p, int finger = 0) { world_->GetInput().InjectDown(finger, p); }
    void TouchMove(Vector2 p, int finger = 0) { world_->GetInput().InjectMove(finger, p); }
    void TouchUp(int finger = 0) { world_->GetInput().InjectUp(finger); }
    // Down on one frame, up on the next.
    void Tap(Vector2 p, int finger = 0);

    float frameTime;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<World> world_;
    Scene* scene_ = nullptr;
};

// 2026-01-01T00:00:00Z, the wall-clock start of every test world.
inline constexpr double kTestEpoch = 1767225600.0;

} // namespace Engine::Testing
