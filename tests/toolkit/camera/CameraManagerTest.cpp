/*
 * Checks the camera manager's bookkeeping: which camera is current, the priority and active state
 * of each, the blend handed to the brain, and when callbacks arrive. Cameras register as they are
 * added and wait lowered at priority -1; a transition raises one to 1 and lowers the one before
 * it. Manager state changes within the call, while blends and callback waits need frames, so tests
 * step the world only where time matters.
 */
#include "tests/toolkit/camera/CameraRig.h"

#include <cmath>

using namespace CameraTesting;
using Engine::Vector3;

namespace {

using Rig = CameraRig;

// Counts the calls of a callback.
struct Calls {
    int count = 0;
    // The action points back at this object, which therefore has to outlive any transition that
    // may still call it.
    CM::Action Callback() {
        return [this] { ++count; };
    }
};

} // namespace

// A lowered camera normally has its object switched off as well; the stay-active flag prevents
// that, and priority alone then takes it out of view.
TEST_F(Rig, CamerasJoinLoweredAndOnlyStayActiveOnesKeepTheirObject) {
    CM::ManagedVirtualCamera* plain = AddCamera("Plain", {0, 0, 0});
    CM::ManagedVirtualCamera* stay = AddCamera("Stay", {0, 0, 0}, true);
    ASSERT_EQ(manager->ManagedCameras().size(), 2u);
    EXPECT_EQ(plain->VirtualCamera(), plain->Owner().GetComponent<Engine::VirtualCamera>())
        << "found on its object";
    EXPECT_EQ(Priority(plain), -1);
    EXPECT_EQ(Priority(stay), -1);
    EXPECT_FALSE(plain->Owner().ActiveSelf());
    EXPECT_FALSE(plain->activate);
    EXPECT_TRUE(stay->Owner().ActiveSelf());
    // The activate flag doesn't follow the object's state: it is true here at priority -1, and
    // false once the camera has been raised and lowered, though the object stays on throughout.
    EXPECT_TRUE(stay->activate);
    EXPECT_EQ(manager->CurrentManagedCamera(), nullptr);

    manager->Transition(stay, 0.0f);
    manager->Transition(plain, 0.0f);
    EXPECT_TRUE(stay->Owner().ActiveSelf()) << "a stay-active camera is only lowered";
    EXPECT_FALSE(stay->activate);
    EXPECT_EQ(Priority(stay), -1);
    EXPECT_TRUE(plain->Owner().ActiveSelf());
    EXPECT_EQ(Priority(plain), 1);

    w->Destroy(&plain->Owner());
    // The manager's list is read only after a frame, once the destruction has taken effect.
    w.Step();
    EXPECT_EQ(manager->ManagedCameras().size(), 1u) << "a destroyed camera leaves the manager";
    EXPECT_EQ(manager->CurrentManagedCamera(), nullptr);
}

TEST_F(Rig, SetCurrentOnCreationUsesTheCameraDefaultElseTheManagers) {
    CM::ManagedVirtualCamera* first = AddCamera("First", {0, 0, 0}, false, true);
    EXPECT_EQ(manager->CurrentManagedCamera(), first);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(Priority(first), 1);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f) << "the manager's default";

    // AddCamera is given a plain pointer, so this owner keeps the template alive for the test.
    auto own = CM::Transition::Create(3.0f, Engine::CameraBlendStyle::Linear);
    CM::ManagedVirtualCamera* second = AddCamera("Second", {0, 0, 0}, false, true, own.get());
    EXPECT_EQ(manager->CurrentManagedCamera(), second);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 3.0f);
    EXPECT_EQ(brain->defaultBlend.style, Engine::CameraBlendStyle::Linear);
    // Taking over on creation lowers the previous camera just as an ordinary transition does.
    EXPECT_EQ(Priority(first), -1);
    EXPECT_FALSE(first->Owner().ActiveSelf());
}

TEST_F(Rig, ATransitionWithoutATemplateUsesTheManagersDefaultAndWarnsOnlyWithoutOne) {
    CM::ManagedVirtualCamera* first = AddCamera("First", {0, 0, 0});
    CM::ManagedVirtualCamera* second = AddCamera("Second", {0, 0, 0});
    // The cast selects the overload that takes a template pointer. A null there stands for "use
    // the default".
    manager->Transition(first, static_cast<const CM::Transition*>(nullptr));
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f) << "the manager's default, not 0.5 s";
    // The message after the check is evaluated only on failure, when the list has an entry, so
    // front() isn't called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    manager->defaultTransition = nullptr;
    manager->Transition(second, static_cast<const CM::Transition*>(nullptr));
    // With no template and no manager default left, the blend falls back to 0.5 s and the error is
    // logged.
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no default transition"), std::string::npos) << errors[0];
}

TEST_F(Rig, FirstTransitionOfTheRunCallsBackAtOnceWithThePreviousCameraStillCurrent) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    bool called = false;
    // Starts as a, so that reading null afterwards proves the callback wrote it.
    CM::ManagedCamera* currentDuringCallback = a;
    a->Transition([&] {
        called = true;
        currentDuringCallback = manager->CurrentManagedCamera();
    });
    EXPECT_TRUE(called) << "nothing to blend from: no wait";
    EXPECT_EQ(currentDuringCallback, nullptr);
    // The callback runs inside the call, before the camera becomes current; code in a callback
    // can't count on the new camera being set yet on this path.
    EXPECT_EQ(manager->CurrentManagedCamera(), a);
    EXPECT_EQ(Priority(a), 1);
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Progression(), 1);
}

// A request for the camera that is already current is dropped whole: its callback isn't called,
// and neither the transition object nor the brain's blend is replaced.
TEST_F(Rig, TransitionToTheCurrentCameraChangesNothing) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    a->Transition();
    const CM::Transition* played = manager->CurrentTransition();
    Calls calls;
    a->Transition(0.25f, calls.Callback());
    manager->Transition(a, 2.0f, Engine::CameraBlendStyle::Cut, calls.Callback());
    w.Advance(3);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(manager->CurrentTransition(), played);
    // Still the first transition's 1 s, not the 0.25 s or 2 s of the dropped requests.
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f);

    // This one does change something, from a to no camera; only the next call asks for what is
    // already current.
    manager->Transition(nullptr, 0.0f);
    Calls none;
    manager->Transition(nullptr, 1.0f, none.Callback());
    EXPECT_EQ(none.count, 0) << "none and none count as the same camera";
}

TEST_F(Rig, CallbackComesWhenTheBlendTimeHasPassedOnTheUnscaledClock) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    CM::ManagedVirtualCamera* b = AddCamera("B", {4, 0, 0});
    // Gives b a camera to blend from; as the first transition of the run it would call back at
    // once.
    a->Transition();
    Calls calls;
    b->Transition(1.0f, calls.Callback());
    CM::Transition* t = manager->CurrentTransition();
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(t->ManagedCameraOut(), a);
    EXPECT_EQ(t->ManagedCameraIn(), b);
    // With game time stopped, progress can come only from the unscaled clock. Frames of 0.25 s
    // bring it to 0.5 after two, 0.75 after three and 1 after four, when the callback is due.
    w->GetClock().SetTimeScale(0);
    w.Step(2);
    EXPECT_FLOAT_EQ(t->Progression(), 0.5f);
    EXPECT_EQ(calls.count, 0);
    w.Step(1);
    EXPECT_EQ(calls.count, 0);
    w.Step(1);
    EXPECT_EQ(calls.count, 1);
    EXPECT_FLOAT_EQ(t->Progression(), 1);
    w.Step(8);
    EXPECT_EQ(calls.count, 1);
    t->Kill(true);
    EXPECT_EQ(calls.count, 1) << "a finished transition ignores Kill";
}

TEST_F(Rig, ASecondTransitionBeforeTheFirstEndsDropsTheFirstCallback) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    CM::ManagedVirtualCamera* b = AddCamera("B", {4, 0, 0});
    CM::ManagedVirtualCamera* c = AddCamera("C", {8, 0, 0});
    a->Transition();
    Calls first, second;
    b->Transition(1.0f, first.Callback());
    // Half of the 1 s has passed, so the first callback is still waiting when c takes over.
    // Replacing a transition discards that callback instead of calling it early.
    w.Step(2);
    c->Transition(1.0f, second.Callback());
    EXPECT_EQ(Priority(b), -1);
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_EQ(Priority(c), 1);
    w.Advance(3);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
}

TEST_F(Rig, KillWithCallbackIsForCallersAndHappensOnce) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    CM::ManagedVirtualCamera* b = AddCamera("B", {4, 0, 0});
    a->Transition();
    Calls calls;
    b->Transition(1.0f, calls.Callback());
    // Kill(true) calls the callback immediately and ends the wait. The second call finds the
    // transition finished and does nothing.
    manager->CurrentTransition()->Kill(true);
    manager->CurrentTransition()->Kill(true);
    EXPECT_EQ(calls.count, 1);
    w.Advance(2);
    EXPECT_EQ(calls.count, 1) << "the end-of-blend wait was stopped";
}

TEST_F(Rig, ATransitionStartedFromACallbackIsTheOneThatStays) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    CM::ManagedVirtualCamera* b = AddCamera("B", {4, 0, 0});
    CM::ManagedVirtualCamera* c = AddCamera("C", {8, 0, 0});
    // The callback runs inside a's own call and starts b there. When control returns to the outer
    // transition, it must not put a back over b, or two cameras would be raised.
    a->Transition([&] { b->Transition(); });
    EXPECT_EQ(manager->CurrentManagedCamera(), b);
    EXPECT_EQ(Priority(a), -1) << "only one camera stays raised";
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(Priority(b), 1);

    Calls done;
    // Here the nested transition starts from the timed end of a blend, and with a duration of 0
    // its own callback follows without a further wait.
    c->Transition(0.5f, [&] { a->Transition(0.0f, done.Callback()); });
    w.Advance(1);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(manager->CurrentManagedCamera(), a);
    EXPECT_EQ(Priority(a), 1);
    EXPECT_EQ(Priority(c), -1);
}

// Names are matched with their case and may occur twice; indexes follow the order of registration.
// A miss returns null and logs the name or index asked for.
TEST_F(Rig, LookUpsByNameAndIndexLogTheirMisses) {
    CM::ManagedVirtualCamera* older = AddCamera("GameCamera", {0, 0, 0});
    CM::ManagedVirtualCamera* other = AddCamera("SievingCamera", {0, 0, 0});
    CM::ManagedVirtualCamera* newer = AddCamera("GameCamera", {0, 0, 0});
    EXPECT_EQ(manager->GetManagedCamera("GameCamera"), newer) << "the one registered later wins";
    EXPECT_EQ(manager->GetManagedCamera("SievingCamera"), other);
    EXPECT_EQ(manager->GetManagedCamera(0), older);
    EXPECT_EQ(manager->GetManagedCamera(2), newer);
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(manager->GetManagedCamera("gamecamera"), nullptr);
    // Three cameras have indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(manager->GetManagedCamera(3), nullptr);
    EXPECT_EQ(manager->GetManagedCamera(-1), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Unable to find camera gamecamera!",
                                                "Unable to find camera at index 3!",
                                                "Unable to find camera at index -1!"}));
}

TEST_F(Rig, TransitionToNoneAfterAFailedLookUpLeavesTheCurrentCamera) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    a->Transition();
    Calls calls;
    // The failed look-up passes null on, which is a valid target meaning no camera. There is
    // nothing to blend to, so the callback doesn't wait for the given 1 s, and the current camera
    // is lowered.
    manager->Transition(manager->GetManagedCamera("Missing"), 1.0f, calls.Callback());
    EXPECT_EQ(calls.count, 1) << "called at once";
    EXPECT_EQ(manager->CurrentManagedCamera(), nullptr);
    EXPECT_EQ(Priority(a), -1);
    EXPECT_FALSE(a->Owner().ActiveSelf());
}

TEST_F(Rig, TransitionBySpeedTakesTheDistanceOverTheSpeedUpToTheMaximum) {
    CM::ManagedVirtualCamera* start = AddCamera("Start", {0, 0, 0});
    CM::ManagedVirtualCamera* far = AddCamera("Far", {0, 6, 8}); // 10 units from the rig
    // Flat at the start and twice as steep at the end: t squared.
    const Engine::AnimationCurve squared({{0, 0, 0, 0}, {1, 1, 2, 2}});
    struct Case {
        const char* form;
        // A stored call lets one table cover overloads with different parameters.
        std::function<void()> play;
        float duration;
        Engine::CameraBlendStyle style;
    };
    const Case cases[] = {
        {"speed", [&] { far->TransitionBySpeed(5); }, 2.0f, Engine::CameraBlendStyle::EaseInOut},
        {"speed, max", [&] { far->TransitionBySpeed(5, 1.5f); }, 1.5f, Engine::CameraBlendStyle::EaseInOut},
        {"speed, max above", [&] { far->TransitionBySpeed(5, 4.0f); }, 2.0f,
         Engine::CameraBlendStyle::EaseInOut},
        {"speed, style", [&] { far->TransitionBySpeed(5, Engine::CameraBlendStyle::Linear); }, 2.0f,
         Engine::CameraBlendStyle::Linear},
        {"speed, max, style", [&] { far->TransitionBySpeed(5, 1.5f, Engine::CameraBlendStyle::HardIn); },
         1.5f, Engine::CameraBlendStyle::HardIn},
        {"speed, curve", [&] { far->TransitionBySpeed(5, squared); }, 2.0f, Engine::CameraBlendStyle::Custom},
        {"speed, max, curve", [&] { far->TransitionBySpeed(5, 1.5f, squared); }, 1.5f,
         Engine::CameraBlendStyle::Custom},
    };
    // The distance is sqrt(36 + 64) = 10, so a speed of 5 takes 2 s. A maximum of 1.5 cuts that
    // down, while a maximum of 4 leaves it alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Goes back to the start camera first, since a transition to far while it is current would
        // be ignored. No frame runs in this loop, so the rig stays where the distance was taken
        // from.
        start->Transition(0.0f);
        c.play();
        ASSERT_EQ(manager->CurrentManagedCamera(), far);
        EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), c.duration);
        EXPECT_EQ(manager->CurrentTransition()->Style(), c.style);
        EXPECT_FLOAT_EQ(brain->defaultBlend.time, c.duration);
        if (c.style == Engine::CameraBlendStyle::Custom) {
            // The squared curve gives 0.5 * 0.5 = 0.25, where a straight line would give 0.5.
            EXPECT_FLOAT_EQ(brain->defaultBlend.customCurve(0.5f), 0.25f);
        }
    }
    EXPECT_FLOAT_EQ(manager->DurationFromSpeed(far, 0, 3.0f), 3.0f) << "no speed: the maximum";
    EXPECT_FLOAT_EQ(manager->DurationFromSpeed(far, -1, CM::CameraManager::kNoMaximum), 0.0f)
        << "no speed and no maximum: a cut, not a blend that never ends";
    // One error for each of the two speeds that are not above zero, and none from the table's
    // cases.
    EXPECT_EQ(errors.size(), 2u);
}

// Changing the duration keeps the share already done: at half of 1 s, a new duration of 2 s puts
// the blend at 1 s, and 0.1 s puts it at 0.05 s. Shorter and Longer ignore a value that goes the
// other way, while Both takes either.
TEST_F(Rig, UpdateDurationReshapesTheBrainsBlendOnly) {
    CM::ManagedVirtualCamera* a = AddCamera("A", {0, 0, 0});
    CM::ManagedVirtualCamera* b = AddCamera("B", {4, 0, 0});
    using Types = CM::Transition::UpdateDurationTypes;
    struct Case {
        Types type;
        float newDuration;
        float timeInBlend, duration; // afterwards
    };
    // Each starts on a 1 s blend half done: 0.5 s left.
    const Case cases[] = {
        {Types::Shorter, 2.0f, 0.5f, 1.0f}, {Types::Shorter, 0.1f, 0.05f, 0.1f},
        {Types::Longer, 0.1f, 0.5f, 1.0f},  {Types::Longer, 2.0f, 1.0f, 2.0f},
        {Types::Both, 0.1f, 0.05f, 0.1f},   {Types::Both, 4.0f, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.newDuration);
        a->Transition(0.0f);
        // Lets the brain settle on a, so that the next blend starts from a finished view and not
        // from the previous case's blend.
        w.Step();
        Calls calls;
        b->Transition(1.0f, calls.Callback());
        w.Step(3); // the blend starts on the first frame, then 0.25 s a frame
        ASSERT_NE(brain->ActiveBlend(), nullptr);
        ASSERT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), 0.5f);
        manager->UpdateCurrentTransitionDuration(c.newDuration, c.type);
        EXPECT_FLOAT_EQ(brain->ActiveBlend()->TimeInBlend(), c.timeInBlend);
        EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration(), c.duration);
        EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 1.0f);
        w.Step(1);
        // The transition has counted four frames of 0.25 s, which is its own 1 s, whatever the
        // brain's blend was changed to.
        EXPECT_EQ(calls.count, 1) << "the callback keeps the first duration";
    }
    // The last case stretched its blend to 4 s, so it has to run out before the call without a
    // blend can be tried.
    w.Advance(5);
    ASSERT_EQ(brain->ActiveBlend(), nullptr);
    manager->UpdateCurrentTransitionDuration(0.1f, Types::Both);
    EXPECT_EQ(brain->ActiveBlend(), nullptr) << "no blend: nothing to change";
}
