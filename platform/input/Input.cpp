/*
 * Queues raw finger, key and text events as they are injected and turns them into one frame's
 * touches and key sets when BeginFrame runs. The Inject methods and CancelAll only append, so what
 * Touches or GetKey report stays fixed between two BeginFrame calls. BeginFrame ages last frame's
 * touches, applies the queue in order, then sets the claimed fingers apart. SetOverUI belongs
 * after it, since BeginFrame clears each touch's overUI. The mouse getters read the front of the
 * sorted list, the unclaimed finger with the lowest id.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>

namespace Engine {

void Input::InjectDown(int fingerId, Vector2 position) {
    queue_.push_back({Raw::Kind::Down, fingerId, position, {}, true});
}
void Input::InjectMove(int fingerId, Vector2 position) {
    queue_.push_back({Raw::Kind::Move, fingerId, position, {}, false});
}
void Input::InjectUp(int fingerId) {
    queue_.push_back({Raw::Kind::Up, fingerId, {}, {}, false});
}
void Input::InjectKey(const std::string& name, bool down) {
    queue_.push_back({Raw::Kind::Key, 0, {}, name, down});
}
void Input::InjectText(const std::string& utf8) {
    typed_ += utf8;
}
void Input::CancelAll() {
    queue_.push_back({Raw::Kind::Cancel, 0, {}, {}, false});
}

void Input::BeginFrame(double now) {
    keysDown_.clear();
    keysUp_.clear();
    text_ = std::move(typed_);
    typed_.clear();
    // Claimed fingers go through the same phases as the others; they are set apart again below.
    touches_.insert(touches_.end(), claimed_.begin(), claimed_.end());
    claimed_.clear();
    // Touches that ended last frame are gone; the rest hold still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.overUI = false;
    }
    // Ends fingers whose Up arrived in the frame they landed: Down and Up in frame 1 show as Began
    // in frame 1, Ended in frame 2, and are gone in frame 3. Entries the queue adds below wait for
    // the next call.
    for (auto it = endNextFrame_.begin(); it != endNextFrame_.end();) {
        auto t = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& x) { return x.fingerId == it->first; });
        if (t != touches_.end()) t->phase = TouchPhase::Ended;
        it = endNextFrame_.erase(it);
    }

    auto find = [&](int finger) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [&](const Touch& x) { return x.fingerId == finger; });
    };
    // A finger that ended this frame (or is lifting) lands again on a later frame, so its Ended is
    // seen; its events after that landing wait with it, in order.
    std::vector<Raw> carried;
    std::set<int> waiting;
    for (const Raw& r : queue_) {
        const bool touch = r.kind == Raw::Kind::Down || r.kind == Raw::Kind::Move || r.kind == Raw::Kind::Up;
        if (touch && waiting.count(r.finger)) {
            carried.push_back(r);
            continue;
        }
        switch (r.kind) {
        case Raw::Kind::Down: {
            auto t = find(r.finger);
            // With Down, Up, Down of one finger in a frame, the second Down waits through the
            // Ended frame and begins on the third.
            if (t != touches_.end() && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled ||
                                        endNextFrame_.count(r.finger))) {
                waiting.insert(r.finger);
                carried.push_back(r);
                break;
            }
            // A Down for a finger still held replaces its touch with a fresh one, without an
            // Ended.
            if (t != touches_.end()) touches_.erase(t);
            Touch touch;
            touch.fingerId = r.finger;
            touch.position = touch.rawPosition = r.position;
            touch.phase = TouchPhase::Began;
            touches_.push_back(touch);
            lastChange_[r.finger] = now;
            break;
        }
        case Raw::Kind::Move: {
            auto t = find(r.finger);
            if (t == touches_.end() || t->phase == TouchPhase::Ended) break;
            // Adds up, so several moves in one frame give the whole distance. A finger that landed
            // this frame stays Began even when it moves.
            t->deltaPosition += r.position - t->position;
            t->position = r.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            t->deltaTime = static_cast<float>(now - lastChange_[r.finger]);
            lastChange_[r.finger] = now;
            break;
        }
        case Raw::Kind::Up: {
            auto t = find(r.finger);
            if (t == touches_.end()) break;
            if (t->phase == TouchPhase::Began)
                endNextFrame_[r.finger] = true; // a finger is down for at least one frame
            else
                t->phase = TouchPhase::Ended;
            break;
        }
        case Raw::Kind::Key:
            if (r.down) {
                // A repeated Down of a held key is not a new press, and an Up counts only for a
                // held key.
                if (!keysHeld_.count(r.key)) keysDown_.insert(r.key);
                keysHeld_.insert(r.key);
            } else {
                if (keysHeld_.erase(r.key)) keysUp_.insert(r.key);
            }
            break;
        case Raw::Kind::Cancel:
            // Touches stay for this frame as Canceled so readers see them end; the next BeginFrame
            // removes them. Held keys are left alone.
            for (auto& t : touches_)
                t.phase = TouchPhase::Canceled;
            endNextFrame_.clear();
            carried.clear();
            waiting.clear();
            break;
        }
    }
    queue_ = std::move(carried);
    // The claimer is asked on the landing frame alone. Erasing matters because ids are reused: a
    // claimed finger may land elsewhere next time.
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began && claimer_ && claimer_(t.position))
            claimedFingers_.insert(t.fingerId);
        else if (t.phase == TouchPhase::Began)
            claimedFingers_.erase(t.fingerId);
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (claimedFingers_.count(it->fingerId)) {
            claimed_.push_back(*it);
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    // Without a free touch the last position stays.
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

// Finds unclaimed fingers only; an unknown id changes nothing.
void Input::SetOverUI(int fingerId, bool over) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) {
            t.overUI = over;
            if (t.phase == TouchPhase::Began) t.landedOverUI = over;
        }
}

bool Input::GetMouseButton(int button) const {
    return button == 0 && !touches_.empty() && touches_.front().phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown(int button) const {
    return button == 0 && !touches_.empty() && touches_.front().phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) const {
    return button == 0 && !touches_.empty() && touches_.front().phase == TouchPhase::Ended;
}

} // namespace Engine
