/*
 * Drives coroutines one step at a time: starting one registers an entry and runs its first step,
 * and Tick resumes entries whose wait is over. Awaiters reach the scheduler through a shared
 * context that Step fills before each resume, and leave their wait in the promise for Ready to
 * read. A suspended routine is destroyed as soon as it is stopped, while an executing one is
 * flagged and ends when its step returns. Finished entries stay listed until Compact clears them
 * at the end of a tick.
 */
#include "platform/time/RoutineScheduler.h"

#include "platform/time/Clock.h"
#include "platform/base/Object.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Engine {

namespace detail {
RoutineContext& CurrentRoutineContext() {
    static RoutineContext context;
    return context;
}
} // namespace detail

// Logs and swallows the exception, so the coroutine runs on to its final suspend point, where
// done() is true and Step finishes it like a normal return.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

RoutineHandle RoutineScheduler::Start(Object* owner, Routine routine, std::string debugName) {
    if (!routine.Valid()) return {};
    return RoutineHandle{StartHandle(owner, routine.Release(), std::move(debugName))};
}

std::uint64_t RoutineScheduler::StartHandle(Object* owner, Routine::Handle h, std::string name) {
    auto entry = std::make_unique<Entry>();
    // Counting starts at 1, which keeps 0 free to mean "no routine" in handles and in the child
    // awaiter.
    entry->id = ++nextId_;
    entry->owner = owner;
    entry->handle = h;
    entry->name = std::move(name);
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    byId_[e.id] = &e;
    if (owner) byOwner_[owner].push_back(&e);
    const std::uint64_t id = e.id;
    // entries_ may grow while the step runs; Entry objects are heap-allocated so `e` stays valid.
    Step(e);
    return id;
}

void RoutineScheduler::Step(Entry& e) {
    auto& ctx = detail::CurrentRoutineContext();
    // A step can start another routine, whose first step runs nested inside this one. Restoring
    // the saved context lets the outer awaiter go on with its own scheduler, frame and id.
    const detail::RoutineContext saved = ctx;
    ctx.frame = clock_.FrameCount();
    ctx.gameTime = clock_.GameTime();
    ctx.unscaledTime = clock_.UnscaledTime();
    ctx.startChild = &StartChildThunk;
    ctx.isRunning = &IsRunningThunk;
    ctx.scheduler = this;
    ctx.current = e.id;
    e.executing = true;
    e.handle.promise().wait = {};
    e.handle.resume();
    e.executing = false;
    ctx = saved;
    // A routine that has run to its end stays suspended there, so its frame has to be destroyed
    // explicitly.
    if (e.stopRequested || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    ++finished_;
    if (e.handle) {
        // The handle is cleared before the destroy because destructors of the frame's locals may
        // call back into the scheduler, which must then see this entry as finished and without a
        // frame.
        auto h = e.handle;
        e.handle = {};
        h.destroy();
    }
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // The strict comparison makes even a zero wait last until a later frame: one begun on frame 7
    // ends on frame 8 at the earliest.
    const bool laterFrame = clock_.FrameCount() > w.frame;
    switch (w.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::GameSeconds:
        return laterFrame && clock_.GameTime() >= w.until;
    case RoutineWait::Kind::UnscaledSeconds:
        return laterFrame && clock_.UnscaledTime() >= w.until;
    case RoutineWait::Kind::Frame:
        return laterFrame;
    case RoutineWait::Kind::Until:
        return laterFrame && (!w.condition || w.condition());
    case RoutineWait::Kind::Child: {
        const Entry* child = Find(w.child);
        // A missing child counts as finished. It sits after its parent in the list, so it can end
        // after the parent was checked and be cleared by Compact before the parent's next check.
        return !child || child->finished;
    }
    }
    return true;
}

void RoutineScheduler::Tick() {
    // If a step calls Tick again, only the outermost call compacts, so the indexes and references
    // used in this loop stay valid.
    ++ticking_;
    // Routines started during this tick wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.executing) continue;
        if (e.owner && e.owner->IsDestroyed()) {
            Finish(e);
            continue;
        }
        if (Ready(e)) Step(e);
    }
    --ticking_;
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->finished) return;
    if (e->executing) {
        e->stopRequested = true; // its frame is on the stack: destroy it once the step returns
        return;
    }
    Finish(*e);
}

void RoutineScheduler::StopAll(const Object* owner) {
    if (!owner || byOwner_.empty()) return;
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    for (Entry* e : it->second) {
        if (e->finished) continue;
        if (e->executing)
            e->stopRequested = true;
        else
            Finish(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->finished && !e->stopRequested;
}

std::size_t RoutineScheduler::Count() const {
    // Finished entries still waiting for Compact are in the list, so they are subtracted.
    return entries_.size() - finished_;
}

std::vector<std::string> RoutineScheduler::Names(const Object* owner) const {
    std::vector<std::string> names;
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return names;
    for (const Entry* e : it->second)
        if (!e->finished) names.push_back(e->name);
    return names;
}

// Has to run before the entry is freed, since both maps hold raw pointers to it. The owner serves
// only as a map key here and is not dereferenced.
void RoutineScheduler::Forget(const Entry& e) {
    byId_.erase(e.id);
    if (!e.owner) return;
    auto it = byOwner_.find(e.owner);
    if (it == byOwner_.end()) return;
    std::erase(it->second, &e);
    if (it->second.empty()) byOwner_.erase(it);
}

void RoutineScheduler::Compact() {
    if (ticking_ > 0 || finished_ == 0) return;
    // An entry whose frame is executing stays until its step returns.
    std::erase_if(entries_, [this](const auto& e) {
        if (!e->finished || e->executing) return false;
        Forget(*e);
        --finished_;
        return true;
    });
}

std::uint64_t RoutineScheduler::StartChildThunk(void* self, Routine::Handle h, std::uint64_t parent) {
    auto* s = static_cast<RoutineScheduler*>(self);
    const Entry* p = s->Find(parent);
    // A parent asked to stop during this step (its owner destroyed or deactivated) starts nothing:
    // the child would outlive the stop, and an owner that is freed at the end of the frame.
    if (p && (p->stopRequested || p->finished)) {
        // The awaiter has already released the handle, so the frame is destroyed here; the 0 tells
        // it to stay suspended.
        h.destroy();
        return 0;
    }
    // The child takes its parent's owner, so StopAll on that owner reaches both.
    return s->StartHandle(p ? p->owner : nullptr, h, p ? p->name + "/child" : std::string("child"));
}

bool RoutineScheduler::IsRunningThunk(void* self, std::uint64_t id) {
    const Entry* e = static_cast<RoutineScheduler*>(self)->Find(id);
    return e && !e->finished;
}

} // namespace Engine
