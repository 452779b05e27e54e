#pragma once
// A type attribute: a check a component runs once its fields have been read from a scene or
// template file (never for one made in code). It reports data the component cannot work with (a
// file it names that is missing or broken) through ctx.Error, which refuses the file like any
// other bad value.
namespace Engine {

class Object;
class ReadContext;

struct ReadCheck {
    void (*check)(Object& object, ReadContext& ctx) = nullptr;
};

} // namespace Engine
