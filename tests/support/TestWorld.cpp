/*
 * Builds a World over a new temporary data folder with a simulated wall clock and one scene, then
 * drives it frame by frame. Time moves only when a test steps it, always by frameTime.
 */
#include "tests/support/TestWorld.h"

#include "platform/base/Log.h"
#include "tests/support/TempDir.h"

namespace Engine::Testing {

TestWorld::TestWorld(float ft) : TestWorld(std::filesystem::path(PLACER_SOURCE_DIR) / "assets", ft) {}

TestWorld::TestWorld(const std::filesystem::path& assetsDir, float ft)
    : frameTime(ft), dataDir_(MakeTempDir("placer-test-")) {
    WorldSettings s;
    s.dataDir = dataDir_;
    s.assetsDir = assetsDir;
    world_ = std::make_unique<World>(s);
    world_->GetClock().SetSimulatedWall(kTestEpoch, 0);
    scene_ = &world_->CreateScene("Test");
}

TestWorld::~TestWorld() {
    // The world goes first, so its teardown still finds the data folder.
    world_.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

SceneObject* TestWorld::Create(const std::string& name, SceneObject* parent) {
    // The test scene is passed only for a root object; a child gets its parent instead.
    return world_->CreateObject(name, parent, parent ? nullptr : scene_);
}

void TestWorld::Step(int frames) {
    world_->StepFrames(frames, frameTime);
}

void TestWorld::Advance(double seconds) {
    // The tiny slack keeps rounding in the summed frame times from costing one extra frame.
    const double target = world_->GetClock().UnscaledTime() + seconds - 1e-9;
    while (world_->GetClock().UnscaledTime() < target)
        world_->Step(frameTime);
}

void TestWorld::Tap(Vector2 p, int finger) {
    TouchDown(p, finger);
    Step();
    TouchUp(finger);
    Step();
}

} // namespace Engine::Testing
