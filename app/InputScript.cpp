/*
 * Parses a script into events sorted by time and a separate list of frame lengths, then plays the
 * events into the world's input service. Parse checks each line in full, so Feed deals only with
 * well-formed events. Feed runs once a frame and walks events_ with next_, which only moves
 * forward. Aimed events, clicks and copies go through handlers the owner sets beforehand; without
 * the handler such an event stops the feed with an error. A tap or click spans two calls, linked
 * by pendingUp_.
 */
#include "app/InputScript.h"

#include "platform/resources/JsonFile.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>

namespace Placer {

namespace {
constexpr int kMaxFinger = 9; // ten fingers

// "finger=<n>" with n a whole number from 0 to kMaxFinger.
bool ReadFinger(const std::string& word, int& finger) {
    const std::string prefix = "finger=";
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (word.rfind(prefix, 0) != 0) return false;
    const std::string digits = word.substr(prefix.size());
    // Exactly one digit: "finger=10" is refused here instead of being read as finger 1.
    if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return false;
    finger = digits[0] - '0';
    return finger <= kMaxFinger;
}

// The keys the platform names in one word (lower case, as the window reports them); a script's
// words are split at spaces, so "left shift" and the like cannot be written in one.
bool KeyNameOk(const std::string& name) {
    if (name.size() == 1) {
        // strchr also finds the terminating zero of its list, so a zero character has to be ruled
        // out first.
        const unsigned char c = static_cast<unsigned char>(name[0]);
        return std::islower(c) || std::isdigit(c) || (c != 0 && std::strchr("`-=[]\\;',./", c) != nullptr);
    }
    // Function keys f1 to f12. With at most two digits stoi cannot overflow; "f0", "f05" and "f13"
    // are refused.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const std::string digits = name.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            const int n = std::stoi(digits);
            return n >= 1 && n <= 12 && digits[0] != '0';
        }
    }
    static const char* const kNamed[] = {"left",   "right",  "up",     "down", "space", "return",
                                         "escape", "tab",    "backspace", "delete", "insert",
                                         "home",   "end"};
    return std::any_of(std::begin(kNamed), std::end(kNamed), [&](const char* k) { return name == k; });
}

// "<number>" wholly, finite.
bool ReadNumber(const std::string& text, float& value) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in >> value;
    // The stream must have read a number and have nothing left, so "12px" fails although 12 was
    // read.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// "@PATH" or "@PATH+dx,dy" (dx, dy signed pixels): the path, and the offset in `offset`.
bool ReadTarget(const std::string& word, std::string& path, Engine::Vector2& offset) {
    // Drops the '@', which the caller has already checked.
    path = word.substr(1);
    offset = {};
    // The last '+' starts the offset: "@Shop/Door+10,-5" gives the path "Shop/Door" and the offset
    // (10, -5).
    const auto plus = path.rfind('+');
    if (plus != std::string::npos) {
        const std::string tail = path.substr(plus + 1);
        const auto comma = tail.find(',');
        if (comma == std::string::npos || !ReadNumber(tail.substr(0, comma), offset.x) ||
            !ReadNumber(tail.substr(comma + 1), offset.y))
            return false;
        path.resize(plus);
    }
    return !path.empty();
}
} // namespace

bool InputScript::IsKeyName(const std::string& name) {
    return KeyNameOk(name);
}

bool InputScript::Load(const std::filesystem::path& path, std::string& error) {
    // A script is typed or recorded: a few MiB is far beyond either, and a device never ends.
    constexpr std::size_t kMaxScriptBytes = 4u << 20;
    std::string text;
    if (!Engine::ReadTextFile(path, kMaxScriptBytes, text, error)) return false;
    if (!Parse(text, path.string(), error)) return false;
    // Set only after a successful parse. Relative copy sources are looked up from here; Parse
    // alone leaves the folder as it was.
    folder_ = path.parent_path();
    return true;
}

bool InputScript::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    source_ = sourceName;
    events_.clear();
    frames_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Counting '\r' as blank lets empty lines of a file with Windows line ends be skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e;
        e.line = number;
        std::string verb;
        // Returns false as well as filling `error`, so each check can leave Parse in one
        // statement.
        auto fail = [&](const std::string& what) {
            error = sourceName + ":" + std::to_string(number) + ": " + what + " in '" + line + "'";
            return false;
        };
        if (!(words >> e.time) || !std::isfinite(e.time) || e.time < 0)
            return fail("expected a time in seconds");
        if (!(words >> verb)) return fail("expected an event");
        if (verb == "down" || verb == "move" || verb == "tap") {
            e.kind = verb == "down"   ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Tap;
            // Read as a word first, because it may be either x or an @PATH target.
            std::string first;
            if (!(words >> first)) return fail("expected x and y, or @PATH");
            if (first[0] == '@') {
                // Aimed at an object: its screen point is found when the event is due.
                if (!ReadTarget(first, e.name, e.position))
                    return fail("expected @PATH or @PATH+dx,dy, found '" + first + "'");
            } else if (!ReadNumber(first, e.position.x) || !(words >> e.position.y)) {
                return fail("expected x and y");
            }
        } else if (verb == "up") {
            e.kind = ScriptEvent::Kind::Up;
        } else if (verb == "click") {
            e.kind = ScriptEvent::Kind::Click;
            if (!(words >> e.name)) return fail("expected an object path");
        } else if (verb == "key") {
            e.kind = ScriptEvent::Kind::Key;
            std::string state;
            if (!(words >> e.name >> state) || (state != "down" && state != "up"))
                return fail("expected a key and down or up");
            if (!KeyNameOk(e.name))
                return fail("unknown key '" + e.name + "' (a letter, a digit, left, right, up, down, space, "
                            "return, escape, tab, backspace, ...)");
            e.down = state == "down";
        } else if (verb == "frame") {
            float dt = 0;
            std::string length;
            if (!(words >> length) || !ReadNumber(length, dt) || !(dt > 0) || dt > 1)
                return fail("expected a frame length in seconds, above 0 and at most 1");
            std::string extra;
            if (words >> extra) return fail("unexpected '" + extra + "'");
            frames_.push_back(dt);
            // Frame lines never enter events_, so the sort below leaves them in file order; their
            // time is checked but not kept.
            continue;
        } else if (verb == "copy") {
            e.kind = ScriptEvent::Kind::Copy;
            if (!(words >> e.name >> e.target)) return fail("expected a file and a path in the assets folder");
            // The target stays inside the assets folder: a relative path that never climbs out.
            const std::filesystem::path to(e.target);
            // Any ".." part is refused, even in "a/../b", which would end up inside the folder. A
            // target ending in a slash has no file name and fails as well.
            const bool climbs = std::any_of(to.begin(), to.end(), [](const auto& part) { return part == ".."; });
            if (to.is_absolute() || climbs || to.filename().empty())
                return fail("the target must be a file path inside the assets folder, found '" + e.target + "'");
        } else {
            return fail("unknown event '" + verb + "'");
        }
        std::string extra;
        if (e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move ||
            e.kind == ScriptEvent::Kind::Up) {
            // Only these three kinds take a finger. For the others, taps included, a finger word
            // counts as unexpected text below.
            if (words >> extra && !ReadFinger(extra, e.finger))
                return fail("expected finger=<0 to " + std::to_string(kMaxFinger) + ">, found '" + extra +
                            "'");
            // Cleared so that the check below reports only a word after the finger.
            extra.clear();
        }
        if (words >> extra) return fail("unexpected '" + extra + "'");
        events_.push_back(e);
    }
    // Events keep their written order within one time.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

bool InputScript::Feed(Engine::World& world, double gameTime, std::string& error) {
    Engine::Input& input = world.GetInput();
    // The release owed by the last call's tap or click goes in before any new event, so the next
    // press finds finger 0 up.
    if (pendingUp_) {
        input.InjectUp(0);
        pendingUp_ = false;
    }
    // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and an event at 1 is still due.
    while (next_ < events_.size() && events_[next_].time <= gameTime + 1e-9) {
        // A copy, so aiming can change its position while events_ keeps the written offset. next_
        // moves on first, so an event that fails is not tried again.
        ScriptEvent e = events_[next_++];
        if (e.kind == ScriptEvent::Kind::Copy) {
            // An absolute source stands as it is; a relative one is taken from the script's
            // folder.
            const std::filesystem::path from =
                std::filesystem::path(e.name).is_absolute() ? std::filesystem::path(e.name) : folder_ / e.name;
            std::string why;
            if (!copy_ || !copy_(from, e.target, why)) {
                error = source_ + ":" + std::to_string(e.line) + ": cannot copy " + from.string() + " to " +
                        e.target + ": " + (copy_ ? why : "copy lines need --watch");
                return false;
            }
            continue;
        }
        // Click and key events use `name` for something else. For the kinds left, a non-empty name
        // means the event is aimed and must be resolved now, where the object currently is.
        if (e.kind != ScriptEvent::Kind::Click && e.kind != ScriptEvent::Kind::Key && !e.name.empty()) {
            Engine::Vector2 point{};
            if (!resolvePoint_ || !resolvePoint_(world, e.name, point)) {
                error = source_ + ":" + std::to_string(e.line) + ": no object on screen at '@" + e.name + "'";
                return false;
            }
            // `position` held only the dx, dy offset until here; without one it is zero and the
            // object's own point is used.
            e.position += point;
        }
        switch (e.kind) {
        case ScriptEvent::Kind::Down:
            input.InjectDown(e.finger, e.position);
            break;
        case ScriptEvent::Kind::Move:
            input.InjectMove(e.finger, e.position);
            break;
        case ScriptEvent::Kind::Up:
            input.InjectUp(e.finger);
            break;
        case ScriptEvent::Kind::Tap:
            input.InjectDown(0, e.position);
            // Two taps at the same time take three calls: the first presses, the second lifts and
            // presses again, the third lifts. Finished stays false until that last lift.
            pendingUp_ = true;
            return true; // the up goes on the next frame; later events wait for it
        case ScriptEvent::Kind::Click: {
            Engine::Vector2 centre{};
            // Looked up when the click is due, so the element must exist in this frame, not when
            // the script is loaded.
            if (!resolveClick_ || !resolveClick_(world, e.name, centre)) {
                error = source_ + ":" + std::to_string(e.line) + ": no UI element at '" + e.name + "'";
                return false;
            }
            input.InjectDown(0, centre);
            pendingUp_ = true;
            return true;
        }
        case ScriptEvent::Kind::Key:
            input.InjectKey(e.name, e.down);
            break;
        case ScriptEvent::Kind::Copy:
            break; // carried out above
        }
    }
    return true;
}

} // namespace Placer
