#pragma once
// A template whose tree is made by code (tests, built-in objects): spawning runs the builder on a
// fresh root object.
#include "platform/resources/ObjectTemplate.h"

#include <functional>
#include <string>

namespace Engine {

class CodeTemplate final : public ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;
    CodeTemplate(std::string name, Builder build) : build_(std::move(build)) { SetName(std::move(name)); }
    SceneObject* Build(Scene& scene, SceneObject* parent) const override;

private:
    Builder build_;
};

} // namespace Engine
