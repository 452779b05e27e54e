#pragma once
// A component with one marked member of every kind the inspector edits, and a world with the
// inspector's window on it.
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include "toolkit/inspector/Command.h"
#include "toolkit/inspector/VelkorGUI.h"

#include "platform/base/Math.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>

namespace InspectorTesting {

enum class Mood { Calm, Angry, Sleepy };

class Gadget : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<Gadget>& b);

    float free = 2.5f;   // no range, no step: an input
    float ranged = 5;    // 0..20: a slider
    float stepped = 1;   // step 0.5: a counter
    int count = 3;       // no range, no step: an input
    int rangedInt = 0;   // 0..10: a slider
    int steppedInt = 10; // step 5: a counter
    std::string label = "hello";
    bool on = true;
    Mood mood = Mood::Angry;
    Engine::Vector2 flat{1, 2};
    Engine::Vector3 place{1, 2, 3};
    Engine::Weak<Gadget> nothing;        // a reference to nothing: no value
    Engine::Quaternion turn{1, 0, 0, 0}; // no editor
    float secret = 7;                    // marked but not public to the inspector
    float unmarked = 0;

    std::string heard;
    int pings = 0;
    void Ping() { ++pings; }
    void Say(std::string words, int times, float volume, bool loud, Mood mood, Engine::Vector3 where) {
        heard = words + "/" + std::to_string(times) + "/" + std::to_string(volume) + "/" +
                (loud ? "loud" : "soft") + "/" + std::to_string(static_cast<int>(mood)) + "/" +
                std::to_string(where.z);
    }
    void Greet(std::string name, int times) { heard = name + "x" + std::to_string(times); }
};

// Only a non-public marked field.
class Shy : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<Shy>& b);
    float secret = 1;
};

// A base with a marked virtual method and a subclass that overrides it unmarked.
class Base : public Engine::Component {
public:
    static void Bind(Engine::TypeBuilder<Base>& b);
    virtual void Act() { ++acts; }
    int acts = 0;
};
class Derived : public Base {
public:
    static void Bind(Engine::TypeBuilder<Derived>& b);
    void Act() override { acts += 10; }
};

void RegisterTypes();

class InspectorTest : public ::testing::Test {
protected:
    InspectorTest();
    ~InspectorTest() override;

    // A scene object carrying a Gadget.
    Gadget* AddGadget(const std::string& name = "Gadget");
    // The window on an object of its own, past its first frame.
    VorplexTools::Velkor::VelkorGUI& Window();

    Engine::Testing::TestWorld w;
    VorplexTools::Velkor::VelkorGUI* window_ = nullptr;
};

} // namespace InspectorTesting
