/*
 * Turns the raw events waiting in the input service into script lines that InputScript can parse.
 * Open writes the header, Frame appends the pending events and then the frame's length, and Close
 * reports whether it all reached the file. Frame must run while the events are still pending,
 * before the frame takes them.
 */
#include "app/InputRecorder.h"

#include "app/InputScript.h"

#include <cstdio>

namespace Placer {

namespace {

// Shortest text that reads back as the same double (game times) or float (pixels, frame lengths).
std::string Exact(double v) {
    // 17 significant digits tell any two doubles apart: 0.1 is written as 0.10000000000000001 and
    // reads back as the same value.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string Exact(float v) {
    // For a float, nine significant digits are enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string FingerSuffix(int finger) {
    // Finger 0 is left out because the script reader assumes it when no finger is given.
    return finger == 0 ? std::string() : " finger=" + std::to_string(finger);
}

} // namespace

bool InputRecorder::Open(const std::filesystem::path& path, const std::string& header, std::string& error) {
    path_ = path;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write " + path.string();
        return false;
    }
    out_ << header;
    return true;
}

void InputRecorder::Frame(double time, const Engine::Input& input, bool withFrame, float frameSeconds) {
    // Does nothing when no recording is open, so the caller need not check.
    if (!out_.is_open()) return;
    const std::string t = Exact(time);
    using Kind = Engine::Input::Raw::Kind;
    for (const Engine::Input::Raw& e : input.Pending()) {
        switch (e.kind) {
        case Kind::Down:
            out_ << t << " down " << Exact(e.position.x) << ' ' << Exact(e.position.y) << FingerSuffix(e.finger) << '\n';
            held_.insert(e.finger);
            break;
        case Kind::Move:
            out_ << t << " move " << Exact(e.position.x) << ' ' << Exact(e.position.y) << FingerSuffix(e.finger) << '\n';
            break;
        case Kind::Up:
            out_ << t << " up" << FingerSuffix(e.finger) << '\n';
            held_.erase(e.finger);
            break;
        case Kind::Key:
            // Keys a script cannot name (modifiers, keypad) drive nothing in the game.
            if (!InputScript::IsKeyName(e.key)) break;
            out_ << t << " key " << e.key << (e.down ? " down" : " up") << '\n';
            break;
        case Kind::Cancel:
            // Scripts have no cancel: the fingers lift (a replay then sees them end, not cancel).
            for (int f : held_) out_ << t << " up" << FingerSuffix(f) << '\n';
            // The fingers now count as lifted, so a second cancel writes no further up lines for
            // them.
            held_.clear();
            break;
        }
    }
    if (withFrame) out_ << t << " frame " << Exact(frameSeconds) << '\n';
}

bool InputRecorder::Close(std::string& error) {
    if (!out_.is_open()) return true;
    // Buffered text may fail only when it is written out, so the flush comes before the check; an
    // earlier write error also still shows in the stream's state.
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    if (!ok) error = "--record: could not write all of " + path_.string();
    return ok;
}

} // namespace Placer
