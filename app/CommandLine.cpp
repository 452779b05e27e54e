/*
 * Turns the program's arguments into RunOptions through one table of flags, where each entry
 * carries its help text and a function that checks a value and stores it. ParseCommandLine finds
 * the entry for an argument, works out where its value comes from and calls that function;
 * HelpText prints the same table, so a flag added to MakeFlags is parsed and documented at once.
 * The small readers return only true or false, and Valued turns a false into the message for the
 * user. The ISO date, preference and data folder functions at the end can also be called on their
 * own.
 */
#include "app/CommandLine.h"

#include "app/RunCondition.h"
#include "platform/render/ScreenshotPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>

namespace Placer {

namespace {

// Limits both --window and --safe-area. The message of --safe-area spells this number out as text,
// so the two have to be changed together.
constexpr int kMaxScreenPixels = 16384;

// Takes the whole text or nothing: "12x" fails because the parse stops before the end, and an
// empty text, a leading space, a plus sign or a number too large for 64 bits fail as well. Use
// `out` only after true, since "12x" has already written 12 into it.
bool ToInt(const std::string& s, std::int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToDouble(const std::string& s, double& out) {
    // Without this test an empty text would pass as 0: strtod consumes nothing, and the end it
    // reports is also the end of the string.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The finite test turns away "inf" and "nan", which strtod accepts, and numbers such as 1e999
    // that overflow to infinity.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool ToSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    std::int64_t a = 0, b = 0;
    // Splits at the first x, so "540x1170" gives 540 and 1170, while "540x1170x2" fails because
    // "1170x2" is not a whole number.
    if (x == std::string::npos || !ToInt(s.substr(0, x), a) || !ToInt(s.substr(x + 1), b)) return false;
    // The range is tested while the numbers still have 64 bits, so the casts below cannot cut
    // anything off. The outputs are written only once both sides are good.
    if (a <= 0 || b <= 0 || a > kMaxScreenPixels || b > kMaxScreenPixels) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// A flag whose value `read` takes into the options; `needs` says what a good value is, for the
// message when it is not one.
using Reader = std::function<bool(const std::string& value, RunOptions& options)>;
FlagDef Valued(std::string name, std::string valueName, std::string help, std::string needs, Reader read) {
    // Built before the return statement moves `name` away. It starts the message for a bad value,
    // as in "--frames needs a whole number of frames, not 'x'"; an empty value gets the message
    // without the last part.
    const std::string what = name + " needs " + needs;
    return {std::move(name), std::move(valueName), std::move(help),
            [what, read = std::move(read)](const std::string& v, RunOptions& o, std::string& e) {
                if (read(v, o)) return true;
                e = v.empty() ? what : what + ", not '" + v + "'";
                return false;
            }};
}

// The empty value name marks the flag as a switch: ParseCommandLine then refuses an inline value
// and passes an empty one, which the function ignores.
FlagDef Switch(std::string name, std::string help, bool RunOptions::*member) {
    return {std::move(name), "", std::move(help), [member](const std::string&, RunOptions& o, std::string&) {
                o.*member = true;
                return true;
            }};
}

// A whole number of at least `min`.
FlagDef Whole(std::string name, std::string valueName, std::string help, std::string needs,
              std::optional<std::int64_t> RunOptions::*member,
              std::int64_t min = std::numeric_limits<std::int64_t>::min()) {
    return Valued(std::move(name), std::move(valueName), std::move(help), std::move(needs),
                  [member, min](const std::string& v, RunOptions& o) {
                      std::int64_t n = 0;
                      // The smallest allowed value itself passes: --frames takes 0, while
                      // --kill-at-frame starts at 1.
                      if (!ToInt(v, n) || n < min) return false;
                      o.*member = n;
                      return true;
                  });
}

// A finite number from `min` to `max`.
template <typename M>
FlagDef Number(std::string name, std::string valueName, std::string help, std::string needs,
               M RunOptions::*member, double min, double max = std::numeric_limits<double>::max()) {
    return Valued(std::move(name), std::move(valueName), std::move(help), std::move(needs),
                  [member, min, max](const std::string& v, RunOptions& o) {
                      double d = 0;
                      // Both limits are included, so --fps takes exactly 1 and exactly 1000.
                      // Without a given maximum any finite number from `min` up passes.
                      if (!ToDouble(v, d) || d < min || d > max) return false;
                      // M is a plain double for options with a default, such as fps, and an
                      // optional for those that may stay unset, such as seconds; the assignment
                      // serves both.
                      o.*member = d;
                      return true;
                  });
}

// A text that may not be empty (a path, a scene name).
template <typename M>
FlagDef Text(std::string name, std::string valueName, std::string help, std::string needs,
             M RunOptions::*member) {
    return Valued(std::move(name), std::move(valueName), std::move(help), std::move(needs),
                  [member](const std::string& v, RunOptions& o) {
                      if (v.empty()) return false;
                      // M is either a string or a filesystem path; both can be assigned from the
                      // text.
                      o.*member = v;
                      return true;
                  });
}

bool ReadStartTime(const std::string& v, RunOptions& o) {
    double t = 0;
    int offset = 0;
    if (!ParseIsoDateTime(v, t, offset)) return false;
    // The moment is kept in UTC and the offset beside it, so the local time the user typed can
    // still be worked out from the two.
    o.startTime = t;
    o.startUtcOffset = offset;
    return true;
}

bool ReadWindow(const std::string& v, RunOptions& o) {
    return ToSize(v, o.windowWidth, o.windowHeight);
}

bool ReadSafeArea(const std::string& v, RunOptions& o) {
    std::vector<float> r;
    std::stringstream ss(v);
    std::string part;
    while (std::getline(ss, part, ',')) {
        double d = 0;
        if (!ToDouble(part, d)) break;
        r.push_back(static_cast<float>(d));
    }
    // Pixels of a screen: within what a window may measure (a float would overflow past it).
    const bool onScreen =
        std::all_of(r.begin(), r.end(), [](float c) { return c >= 0 && c <= kMaxScreenPixels; });
    // The count has to be tested apart from the range, because all_of is true for an empty list;
    // an empty value is refused by its size of 0.
    if (r.size() != 4 || !onScreen) return false;
    o.safeArea = r;
    return true;
}

bool ReadRemoteConfig(const std::string& v, RunOptions& o) {
    if (v.empty()) return false;
    // Both fields are set each time, so the last --remote-config wins whichever kind came before.
    // Only the exact word "none" is special; a file of that name can be given as "./none".
    o.remoteConfigNever = v == "none";
    o.remoteConfigFile = o.remoteConfigNever ? std::filesystem::path() : std::filesystem::path(v);
    return true;
}

bool ReadScreenshotTime(const std::string& v, RunOptions& o) {
    double s = 0;
    if (!ToDouble(v, s) || s < 0) return false;
    // Added to the list and not put in place of the last one, since --at may be repeated; the
    // times keep the order of the command line.
    o.screenshotAt.push_back(s);
    return true;
}

bool ReadAbTest(const std::string& v, RunOptions& o) {
    // Splits at the first colon, so "menu:b:2" gives the id "menu" and the variant "b:2". Only the
    // colon is required; either side may be empty.
    const auto colon = v.find(':');
    if (colon == std::string::npos) return false;
    o.abTestId = v.substr(0, colon);
    o.abTestVariant = v.substr(colon + 1);
    return true;
}

bool ReadUntil(const std::string& v, RunOptions& o) {
    RunCondition c;
    // Parsed here only to refuse a bad condition while the command line is being read. The parsed
    // form is dropped and the text itself is kept.
    if (!RunCondition::Parse(v, c)) return false;
    o.until = v;
    return true;
}

bool ReadPref(const std::string& v, RunOptions& o) {
    PrefPreset preset;
    if (!ParsePrefPreset(v, preset)) return false;
    // Naming a key twice keeps both presets, in the order given.
    o.prefs.push_back(std::move(preset));
    return true;
}

// The order here is the order of the help text. Names must stay unique, because the lookup in
// ParseCommandLine runs through the whole table and would settle on the last match.
std::vector<FlagDef> MakeFlags() {
    using O = RunOptions;
    return {
        Switch("--help", "list every flag and exit", &O::help),
        Switch("--headless", "run without a window, at full speed, on simulated clocks", &O::headless),
        Switch("--test-ads", "serve placeholder ads from a local test ad network", &O::testAds),
        Switch("--debug-ui",
               "the debug inspector: a corner button (or the ` key) opens it; on in debug builds",
               &O::debugUi),
        Switch("--verbose",
               "show every log line on the terminal (by default only warnings and errors; log.txt has all)",
               &O::verbose),
        Switch("--watch",
               "rebuild the current location when a scene, template or data-asset file is saved "
               "(errors on screen and in the log; the last good version stays)",
               &O::watch),
        Whole("--frames", "N", "stop after N frames", "a whole number of frames", &O::frames, 0),
        Whole("--kill-at-frame", "N",
              "for tests: kill the process (SIGKILL) once frame N has ended, with no quit path",
              "a whole number of frames", &O::killAtFrame, 1),
        Number("--seconds", "S", "stop after S seconds of game time", "a number of seconds", &O::seconds, 0),
        Number("--fps", "F", "frames per second of a headless run (default 60)", "a rate from 1 to 1000",
               &O::fps, 1, 1000),
        Whole("--seed", "N", "seed of the shared random generator", "a whole number", &O::seed),
        Text("--data-dir", "DIR", "where preferences, analytics and the log are written", "a directory",
             &O::dataDir),
        Text("--assets", "DIR", "the assets folder (default: the one beside the sources)", "a directory",
             &O::assetsDir),
        Valued("--start-time", "ISO", "wall-clock start of a headless run, e.g. 2026-01-01T09:00:00Z",
               "an ISO date-time", ReadStartTime),
        Text("--input", "FILE", "replay an input script (see docs/input-script.md)", "a file",
             &O::inputScript),
        Text("--scene", "NAME|PATH",
             "start in a scene of the build list, or in any scene file (see docs/scene-format.md)",
             "a scene name or a path", &O::scene),
        Valued("--window", "WxH", "window or screen size in pixels (default 540x1170)", "WIDTHxHEIGHT",
               ReadWindow),
        Valued("--safe-area", "X,Y,W,H", "the screen's safe area in pixels (default: the whole screen)",
               "X,Y,W,H in pixels from 0 to 16384", ReadSafeArea),
        Valued("--remote-config", "FILE|none",
               "remote configuration: a JSON object of key to value, or none (never ready)", "a file or none",
               ReadRemoteConfig),
        Number("--remote-delay", "S", "unscaled seconds until the remote configuration is ready (default 1)",
               "a number of seconds", &O::remoteDelay, 0),
        Valued("--ab-test", "ID:VARIANT", "the A/B test id and variant the remote configuration reports",
               "ID:VARIANT", ReadAbTest),
        Text("--screenshot", "FILE.png",
             "write what the window shows as PNG (%d in the name: the frame number)", "a file",
             &O::screenshot),
        Text("--ui-dump", "FILE",
             "at the end of the run, write every UI element (path, screen rectangle, text) as JSON lines",
             "a file", &O::uiDump),
        Valued("--at", "S",
               "take the screenshot at S seconds of game time (repeatable; default: the last frame)",
               "a number of seconds", ReadScreenshotTime),
        Valued("--pref", "KEY=TYPE:VALUE",
               "store a value before the first frame (TYPE int, float or string); repeatable",
               "KEY=int:N, KEY=float:X or KEY=string:TEXT", ReadPref),
        Switch("--autoplay", "the bot plays the game, through the same input a person gives", &O::autoplay),
        Valued("--until", "COND",
               "stop once a stored value meets COND (level>=3, PlayerMoney>=500); exit 3 if it never does",
               "KEY OP NUMBER with OP one of >= <= > < == !=", ReadUntil),
        Number("--minutes", "M", "stop after M minutes of game time", "a number of minutes", &O::minutes, 0),
        Text("--record", "FILE", "write the run's input (and a window's frame times) as an input script",
             "a file", &O::record),
        Text("--report", "DIR", "write the run's figures to DIR (see docs/report.md)", "a directory",
             &O::reportDir),
    };
}

} // namespace

const std::vector<FlagDef>& Flags() {
    // Built on the first call and never changed afterwards, so references and pointers to its
    // entries stay good for the whole run.
    static const std::vector<FlagDef> flags = MakeFlags();
    return flags;
}

// Applies the flags from left to right, so a repeated flag overrides its earlier value, except
// --at and --pref, which collect. On false the flags before the bad one have already been stored
// in `options`. --help does not end the parsing: a mistake after it is still an error.
bool ParseCommandLine(int argc, char** argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--pref=KEY=int:5" gives the flag "--pref" and the
        // value "KEY=int:5". An argument without the two dashes stays whole and is reported as it
        // was typed.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Kept apart from the value because "--frames=" has an empty one: it must reach the
            // reader and be refused there, not swallow the next argument.
            inlineValue = true;
        }
        const FlagDef* def = nullptr;
        for (const auto& f : Flags())
            if (f.name == arg) def = &f;
        if (!def) {
            error = "unknown argument '" + arg + "' (see --help)";
            return false;
        }
        if (!def->valueName.empty() && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value (" + def->valueName + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, which is what lets "--seed -5"
            // work. It also means that in "--frames --watch" the second word is read as the number
            // and refused.
            value = argv[++i];
        } else if (def->valueName.empty() && inlineValue) {
            error = arg + " takes no value";
            return false;
        }
        if (!def->apply(value, options, error)) return false;
    }
    // Rules between flags are tested after the loop, so --at may stand before or after
    // --screenshot.
    if (!options.screenshotAt.empty() && options.screenshot.empty()) {
        error = "--at needs --screenshot";
        return false;
    }
    if (options.screenshotAt.size() > 1 &&
        !Engine::ScreenshotPlan(options.screenshot, {}).HasFramePattern()) {
        error = "several --at need %d in the --screenshot name, or each shot overwrites the last";
        return false;
    }
    return true;
}

std::string HelpText() {
    std::string out =
        "usage: placer [flags]\n\nPlays the game in a window; with --headless (or with no display) runs it\n"
        "without one, as fast as it can. The terminal shows the runner's own lines, warnings and errors;\n"
        "every line goes to log.txt in the data folder.\n\n";
    for (const auto& f : Flags()) {
        std::string left = "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName);
        // Pads the left column to 24 characters so the help texts line up. A longer one, such as "
        // --remote-config FILE|none" with 27, is not cut; its help text just starts further right.
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + f.help + "\n";
    }
    out += "\nExit status: 0 a run that ended normally, 1 bad data or a file that cannot be read, 2 a bad\n"
           "command line, 3 the data folder is in use by another run, or --until not met in time.\n";
    return out;
}

// Takes a date with a full time and an optional zone, or a date alone, which means midnight UTC.
// The outputs are written only on success.
bool ParseIsoDateTime(const std::string& text, double& utcSeconds, int& utcOffsetSeconds) {
    int y, mo, d, h = 0, mi = 0, s = 0, n = 0;
    // %n stores how many characters were read and is not part of the count of 6; the zone text is
    // cut off at that place further down.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6) {
        n = 0;
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return false;
        // A date alone must be the entire text. This is what refuses a time without seconds:
        // "2026-01-01T12:30" fails the first pattern, and here only 10 of its 16 characters are
        // read.
        if (static_cast<std::size_t>(n) != text.size()) return false;
    }
    // The month has to be known to lie within 1 to 12 before it indexes monthDays below. The tests
    // for negatives are needed because %2d also reads a minus sign. Second 60 is let through for
    // leap seconds, and timegm carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return false;
    // A day the month lacks (February 30th) is a typo, not the next month.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February has 29 days in 2024 and 2000, but 28 in 2026 and 1900.
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > monthDays[mo - 1]) return false;
    const std::string zone = text.substr(static_cast<std::size_t>(n));
    int offset = 0;
    if (zone.empty() || zone == "Z") {
        offset = 0;
    } else {
        int zh = 0, zm = 0;
        char sign = 0;
        int m = 0;
        // The zone must be used up to its last character, so anything trailing is refused, and so
        // are fractions of a second, which land here as text like ".5Z".
        if (std::sscanf(zone.c_str(), "%c%2d:%2d%n", &sign, &zh, &zm, &m) != 3 ||
            static_cast<std::size_t>(m) != zone.size() || (sign != '+' && sign != '-') || zh > 14 || zm > 59)
            return false;
        // Seconds east of UTC: "+02:00" gives 7200 and "-05:30" gives -19800.
        offset = (sign == '-' ? -1 : 1) * (zh * 3600 + zm * 60);
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC whatever the time zone of the machine; mktime would shift the
    // result by the local zone.
    const std::time_t asUtc = timegm(&tm);
    // A zone east of UTC is ahead of it, so its offset is taken away: 12:00:00+02:00 is 10:00:00
    // UTC.
    utcSeconds = static_cast<double>(asUtc) - offset;
    utcOffsetSeconds = offset;
    return true;
}

bool ParsePrefPreset(const std::string& text, PrefPreset& out) {
    const auto eq = text.find('=');
    // The colon is looked for after the equals sign, so a key may contain colons, and a string
    // value may contain both signs. In "KEY=int:5" the signs are at 3 and 7, which leaves "int" as
    // the type and "5" as the value.
    const auto colon = eq == std::string::npos ? eq : text.find(':', eq);
    if (eq == 0 || colon == std::string::npos) return false;
    // Written before the type and value are checked, so after a false `out` may be half filled;
    // ReadPref parses into a local preset for that reason.
    out.key = text.substr(0, eq);
    const std::string type = text.substr(eq + 1, colon - eq - 1);
    const std::string value = text.substr(colon + 1);
    if (type == "int") {
        std::int64_t n = 0;
        // Parsed with 64 bits and then held to 32, so 2147483648 is refused instead of wrapping to
        // a negative number.
        if (!ToInt(value, n) || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            return false;
        out.kind = PrefPreset::Kind::Int;
        out.intValue = static_cast<std::int32_t>(n);
        return true;
    }
    if (type == "float") {
        double d = 0;
        // Compared as a double before the cast, because converting a value beyond the range of a
        // float is undefined.
        if (!ToDouble(value, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out.kind = PrefPreset::Kind::Float;
        out.floatValue = static_cast<float>(d);
        return true;
    }
    if (type == "string") {
        out.kind = PrefPreset::Kind::String;
        out.stringValue = value;
        return true;
    }
    return false;
}

// A variable that is set but empty counts as unset. With neither variable the data goes to the
// system's temporary folder. The path is only put together here; no folder is created.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "placer";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "placer";
    return std::filesystem::temp_directory_path() / "placer";
}

} // namespace Placer
