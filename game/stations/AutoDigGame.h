#pragma once
// A dig site worked by a hired worker: the worker walks a fixed path while the gauge fills, and each
// time it is full one piece is dropped around the site. The site keeps at most `maxStack` pieces on
// the ground or in the air and waits while that many are out; collecting one makes room.
#include "game/core/MinMax.h"
#include "game/player/DigSite.h"
#include "game/player/ResourceDrop.h"

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/tween/Tween.h"
#include "platform/reflection/Binding.h"

#include <vector>

namespace Engine {
class Image;
class ObjectTemplate;
class SceneObject;
} // namespace Engine

class Worker;

class AutoDigGame : public DigSite {
public:
    static constexpr int kPathSamples = 10;
    static constexpr float kLookAhead = 0.01f;

    // _craftTimer is the time to dig one piece; the worker's path takes half of it.
    int maxStack = 3;
    std::vector<Engine::Weak<Engine::SceneObject>> _workerpath;
    Engine::Weak<Worker> _worker;

    bool _creatingStack = false;
    std::vector<Engine::Vector3> _pathArray;

    // Walks the worker has started, for the inspector and tests.
    int WalksStarted() const { return walks_; }

    static void Bind(Engine::TypeBuilder<AutoDigGame>& b);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine Dig();
    void Walk();
    void Complete();

    Engine::TweenHandle walk_;
    Engine::TweenHandle fill_;
    int walks_ = 0;
};
