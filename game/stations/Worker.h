#pragma once
// The hired worker of a dig site: walks while the site digs.
#include "platform/runtime/Component.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"

namespace Engine {
class AnimationController;
} // namespace Engine

class Worker : public Engine::Component {
public:
    // Sets the animation parameter "Moving".
    void SetAnimation(bool value);

    static void Bind(Engine::TypeBuilder<Worker>& b);

protected:
    void Start() override;

private:
    Engine::Weak<Engine::AnimationController> _anim;
};
