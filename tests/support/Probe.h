#pragma once
// A component that appends every hook it receives to a shared log, as "<name>.<Hook>", so a test can
// compare the sequence with what it expects. Declare the log before the TestWorld: the world's teardown
// still sends quit and destroy hooks to it.
#include "platform/runtime/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

using HookLog = std::vector<std::string>;

class Probe : public Component {
public:
    Probe() = default;
    Probe(HookLog* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    // Runs inside the named hook, after it is logged.
    std::function<void(const std::string& hook)> onHook;
    bool logFrames = true; // Update/FixedUpdate/LateUpdate

private:
    void Note(const std::string& hook) {
        const bool frameHook = hook == "Update" || hook == "FixedUpdate" || hook == "LateUpdate";
        if (log_ && (logFrames || !frameHook)) log_->push_back(tag_ + "." + hook);
        if (onHook) onHook(hook);
    }
    HookLog* log_ = nullptr;
    std::string tag_;
};

// The same probe with another execution order.
template <int Order> class OrderedProbe : public Probe {
public:
    static constexpr int kExecutionOrder = Order;
    using Probe::Probe;
};

} // namespace Engine::Testing
