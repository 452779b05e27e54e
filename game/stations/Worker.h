#pragma once
// The hired worker of a dig site: walks while the site digs.
#include "platform/runtime/Component.h"
#include "platform/base/Object.h"

namespace Engine {
class AnimationController;
template <typename T> class TypeBuilder;
} // namespace Engine

class Worker : public Engine::Component {
public:
    // Sets the animation parameter "Moving".
    void SetAnimation(bool value);

    static void Bind(Engine::TypeBuilder<Worker> b);

protected:
    void Start() override;

private:
    Engine::Weak<Engine::AnimationController> _anim;
};
