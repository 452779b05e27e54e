/*
 * Declares enum, record, asset and component types and registers them with the reflection registry
 * under string names. Scene files use those strings, which are tied to the C++ members by member
 * pointers, so renaming a member and renaming its entry in a file are separate changes.
 * RegisterSceneTestTypes has to run before a file that uses the names is loaded. Recorder
 * instances share one static log, which a test should clear before comparing it.
 */
#pragma once
// Component, record and asset types the scene tests place in their files.
#include "platform/reflection/Reflection.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"

#include <string>
#include <vector>

namespace SceneTests {

enum class Mood { Calm, Angry };

struct Range {
    float min = 0, max = 0;
};

struct Tier {
    int level = 0;
    std::vector<std::string> tags;
    Range range;
};

class Payload : public Engine::DataAsset {
public:
    int value = 0;
    // Points to the same asset type, so payloads can form chains or refer back to one another.
    Payload* next = nullptr;
    const Engine::ObjectTemplate* spawn = nullptr;
    Engine::Weak<Engine::SceneObject> anchor;
};

// Has no fields; it serves as an asset type that does not fit a Payload pointer.
class OtherAsset : public Engine::DataAsset {};

// One field of every kind a scene file can set.
class Widget : public Engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Engine::Vector3 offset{0, 0, 0};
    Engine::Color tint{1, 1, 1, 1};
    Engine::Quaternion turn = Engine::IdentityRotation();
    Range range;
    std::vector<Tier> tiers;
    std::vector<int> numbers;
    Engine::Weak<Engine::SceneObject> target;
    // Refers to a component, whereas target refers to a whole object.
    Engine::Weak<Widget> buddy;
    const Engine::ObjectTemplate* spawn = nullptr;
    Payload* payload = nullptr;
};

// Notes its creation hooks, and whether its reference was already set then.
class Recorder : public Engine::Component {
public:
    static constexpr int kExecutionOrder = -10;
    static std::vector<std::string>& Log() {
        // Created on the first call and shared by all recorders. As the function is inline, test
        // files that include this header see the same list.
        static std::vector<std::string> log;
        return log;
    }
    Engine::Weak<Widget> watched;
    // On an object named A this logs "A.Awake", or "A.Awake+ref" when watched already pointed at a
    // live Widget.
    void Awake() override { Log().push_back(Owner().Name() + ".Awake" + (watched ? "+ref" : "")); }
    void OnDestroy() override { Log().push_back(Owner().Name() + ".OnDestroy"); }
};

class Abstract : public Engine::Component {
protected:
    // The protected constructor stops outside code from creating one, although the type is
    // registered by name like the others.
    Abstract() = default;
};

inline void RegisterSceneTestTypes() {
    Engine::Registry& r = Engine::Registry::Get();
    r.Enum<Mood>("Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    r.Record<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
    r.Record<Tier>("Tier")
        .Field("level", &Tier::level)
        .Field("tags", &Tier::tags)
        .Field("range", &Tier::range);
    r.Asset<Payload>("Payload")
        .Field("value", &Payload::value)
        .Field("next", &Payload::next)
        .Field("spawn", &Payload::spawn)
        .Field("anchor", &Payload::anchor);
    r.Asset<OtherAsset>("OtherAsset");
    r.Component<Widget>("Widget")
        .Field("count", &Widget::count)
        .Field("speed", &Widget::speed)
        .Field("flag", &Widget::flag)
        .Field("label", &Widget::label)
        .Field("mood", &Widget::mood)
        .Field("offset", &Widget::offset)
        .Field("tint", &Widget::tint)
        .Field("turn", &Widget::turn)
        .Field("range", &Widget::range)
        .Field("tiers", &Widget::tiers)
        .Field("numbers", &Widget::numbers)
        .Field("target", &Widget::target)
        .Field("buddy", &Widget::buddy)
        .Field("spawn", &Widget::spawn)
        .Field("payload", &Widget::payload);
    r.Component<Recorder>("Recorder").Field("watched", &Recorder::watched);
    r.Component<Abstract>("Abstract");
}

} // namespace SceneTests
