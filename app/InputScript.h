#pragma once
// Input scripts: one event a line, at a time in game seconds, replayed into the input service as a
// finger and a keyboard would produce them.
//
//   <s> down <x> <y> [finger=<n>]   a finger (0 unless given, up to 9) touches the screen
//                                   (pixels, origin bottom left, y up)
//   <s> move <x> <y> [finger=<n>]   it moves
//   <s> up [finger=<n>]             it lifts
//   <s> tap <x> <y>        down, then up on the next frame
//   down, move and tap may aim at an object instead of x y: @PATH or @PATH+dx,dy, the screen point
//   of that object (a UI element's centre, a 3D object through the main camera) when the event is
//   due, moved by dx, dy pixels
//   <s> click <PATH>       a tap at the centre of the UI element at that object path
//   <s> key <name> down|up
//   <s> frame <dt>         a recorded frame lasting dt unscaled seconds (a headless replay steps by
//                          these, in order, and ends after the last)
//   <s> copy <from> <to>   puts a copy of the file <from> (beside the script unless absolute) at
//                          <to> inside the assets folder: a designer's save, for --watch
// Blank lines and lines starting with # are skipped.
#include "platform/base/Math.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Placer {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Click, Key, Copy };
    double time = 0;
    Kind kind = Kind::Down;
    Engine::Vector2 position{};
    std::string name; // key name or object path; for down, move and tap the aimed object (@PATH)
                      // with `position` the offset from its screen point; for copy the file copied
    std::string target; // copy: the path inside the assets folder
    bool down = false;
    int finger = 0; // down, move and up
    int line = 0;
};

class InputScript {
public:
    // False with `error` naming the file and line.
    bool Load(const std::filesystem::path& path, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

    const std::vector<ScriptEvent>& Events() const { return events_; }
    // The recorded frame lengths, in file order; empty for a script without frame lines.
    const std::vector<float>& FrameTimes() const { return frames_; }
    // A key name a script can hold (one word, as the window reports it).
    static bool IsKeyName(const std::string& name);

    // Finds the screen centre of the UI element at an object path; false when there is none.
    using ClickResolver =
        std::function<bool(Engine::World&, const std::string& path, Engine::Vector2& centre)>;
    void SetClickResolver(ClickResolver r) { resolveClick_ = std::move(r); }
    // Finds the screen point of the object at an object path (@PATH); false when there is none.
    void SetPointResolver(ClickResolver r) { resolvePoint_ = std::move(r); }

    // Carries out a copy line: false with `error` when the file cannot be put there.
    using CopyHandler = std::function<bool(const std::filesystem::path& from, const std::string& to,
                                           std::string& error)>;
    void SetCopyHandler(CopyHandler h) { copy_ = std::move(h); }

    // Injects every event due by `gameTime` (the time of the frame about to run); false with `error`
    // when an event cannot be carried out.
    bool Feed(Engine::World& world, double gameTime, std::string& error);
    bool Finished() const { return next_ >= events_.size() && !pendingUp_; }

private:
    std::vector<ScriptEvent> events_;
    std::vector<float> frames_;
    std::string source_;
    std::size_t next_ = 0;
    bool pendingUp_ = false;
    ClickResolver resolveClick_;
    ClickResolver resolvePoint_;
    CopyHandler copy_;
    std::filesystem::path folder_; // the script's, for the files its copy lines name
};

} // namespace Placer
