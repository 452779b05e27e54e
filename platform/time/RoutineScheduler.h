#pragma once
// Runs the timed routines of a world: starts them (their first step runs at once), resumes them
// each frame when their wait is over, and stops them for their owners. Each owner's routines are
// listed with it, so stopping them costs what they are, not what every owner has; finished
// entries are cleared once per frame.
#include "platform/time/Routine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Clock;
class Object;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Object* owner, Routine routine, std::string debugName);
    void Stop(RoutineHandle handle);
    void StopAll(const Object* owner);
    // Resumes every routine whose wait is over, in the order they were started.
    void Tick();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    // Debug names of an owner's running routines, for the inspector.
    std::vector<std::string> Names(const Object* owner) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Object* owner = nullptr;
        Routine::Handle handle;
        std::string name;
        bool executing = false;
        bool stopRequested = false;
        bool finished = false;
    };
    Entry* Find(std::uint64_t id) const;
    std::uint64_t StartHandle(Object* owner, Routine::Handle h, std::string name);
    void Step(Entry& e);
    void Finish(Entry& e);
    bool Ready(const Entry& e) const;
    void Compact();
    void Forget(const Entry& e);

    static std::uint64_t StartChildThunk(void* self, Routine::Handle h, std::uint64_t parent);
    static bool IsRunningThunk(void* self, std::uint64_t id);

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_; // in start order
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::unordered_map<const Object*, std::vector<Entry*>> byOwner_;
    std::uint64_t nextId_ = 0;
    std::size_t finished_ = 0; // finished entries not cleared yet
    int ticking_ = 0;
};

} // namespace Engine
