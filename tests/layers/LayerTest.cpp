// Every #include of the tree against the layers (platform <- toolkit <- sdk <- game <- app, with
// examples above toolkit and below app), the third-party headers that only platform/ may reach, and
// the module graph of cmake/Modules.cmake: a file includes only its own module and the modules its
// module links, so the libraries form no cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build has to define PLACER_SOURCE_DIR as the top of the source tree; the tree scan and the
// reading of Modules.cmake both start from this path.
const fs::path kRoot = PLACER_SOURCE_DIR;

// The layer a repository path belongs to; tests and benchmarks take the layer they test.
std::string LayerOf(const std::string& path) {
    // Without a slash, find gives npos and substr returns the whole text, so a bare "SDL.h" is its
    // own first part.
    auto first = [](const std::string& p) { return p.substr(0, p.find('/')); };
    std::string top = first(path);
    if (top == "tests") {
        // 6 is the length of "tests/": "tests/toolkit/menus/MenuTest.cpp" leaves
        // "toolkit/menus/MenuTest.cpp", whose first part is "toolkit". A bare "tests" would make
        // substr throw, so a path under tests must come with its slash; LayerViolation sees to
        // that for headers by returning on names without one.
        const std::string rest = path.substr(6);
        const std::string sub = first(rest);
        // Every row of Allowed() holds platform, so tests of all layers may use the support
        // headers, while the support files themselves may reach nothing above platform.
        if (sub == "support") return "platform";
        // These tests drive or inspect the whole program, so they get the one row that permits
        // every layer.
        if (sub == "e2e" || sub == "layers") return "app";
        // A folder that is no layer comes back as it is; it has no row in Allowed(), and
        // LayerViolation then gives no verdict on it.
        return sub;
    }
    if (top == "bench") return "app";
    return top;
}

// Each row is the complete set a layer may include, itself among them; nothing is derived from the
// other rows. A new layer therefore needs its own row, an entry in every row that may use it, and
// a place in the folder list of TreeIncludes. A layer without a row is not checked.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"toolkit", {"platform", "toolkit"}},
        {"examples", {"platform", "toolkit", "examples"}},
        {"sdk", {"platform", "toolkit", "sdk"}},
        {"game", {"platform", "toolkit", "sdk", "game"}},
        {"app", {"platform", "toolkit", "examples", "sdk", "game", "app"}},
    };
    return allowed;
}

// The whole header name must match, since one group spans the three joined literals between ^ and
// $; a new alternative has to go inside that group. [^/]* keeps the SDL and imgui names to a
// single path part, so "SDL_image.h" matches by the first alternative and "SDL2/SDL.h" by the
// second. "glm/gtc/matrix_transform.hpp" matches none and stays free for all layers.
bool IsThirdPartyWrapped(const std::string& header) {
    static const std::regex wrapped(R"(^(SDL[^/]*\.h|SDL2/.*|GL/.*|GLES[0-9]*/.*|EGL/.*|KHR/.*|epoxy/.*)"
                                    R"(|bt[A-Za-z]*\.h|bullet/.*|BulletCollision/.*|BulletDynamics/.*)"
                                    R"(|LinearMath/.*|sqlite3\.h|imgui[^/]*\.h|imgui/.*|tiny_gltf\.h)$)");
    return std::regex_match(header, wrapped);
}

// What is wrong with `file` including `header`, or nothing.
std::optional<std::string> LayerViolation(const std::string& file, const std::string& header) {
    const std::string from = LayerOf(file);
    const auto allowed = Allowed().find(from);
    if (allowed == Allowed().end()) return std::nullopt; // scripts and the like
    // This has to come before the two tests below: "SDL.h" has no slash and would pass as a system
    // header, and "epoxy/gl.h" has a first part that is no layer and would pass as a foreign
    // library.
    if (IsThirdPartyWrapped(header))
        return from == "platform" ? std::nullopt
                                  : std::optional<std::string>(file + " includes " + header +
                                                               ", a third-party header only platform/ wraps");
    if (header.find('/') == std::string::npos) return std::nullopt; // a system header
    const std::string to = LayerOf(header);
    if (!Allowed().count(to)) return std::nullopt; // <nlohmann/json.hpp>, <glm/...>, generated files
    // For "toolkit/audio/AudioObject.h" including "examples/ExampleTypes.h", from is "toolkit" and
    // to is "examples"; the toolkit row lacks examples, so the message below is returned.
    if (allowed->second.count(to)) return std::nullopt;
    return file + " includes " + header + ": " + from + " may not include " + to;
}

struct Include {
    std::string file; // repository path
    // The text between the quotes or angle brackets, not resolved against the including file;
    // LayerOf and ModuleOf can judge it only when it is written from the repository root.
    std::string header;
    int line = 0;
};

// Scans the text line by line without preprocessing, so includes in every #if branch count,
// whichever platform the test is built for.
std::vector<Include> TreeIncludes() {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    for (const char* top : {"platform", "toolkit", "examples", "sdk", "game", "app", "tests", "bench"}) {
        // recursive_directory_iterator throws on a folder that does not exist. With a wrong root
        // every folder is skipped and the result is empty, which the caller has to notice.
        if (!fs::exists(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const auto ext = entry.path().extension();
            // extension() looks at the last dot only, so a template named like "Config.h.in" has
            // the extension ".in".
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
            // generic_string writes forward slashes on every platform, and the layer and module
            // lookups split at '/'.
            const std::string rel = fs::relative(entry.path(), kRoot).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            int n = 0;
            std::smatch m;
            while (std::getline(in, text)) {
                ++n;
                // The match points into text, so its header is copied out here, before the next
                // getline overwrites the line.
                if (std::regex_search(text, m, include)) out.push_back({rel, m[1], n});
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- the module graph

struct ModuleGraph {
    // Only placer_module calls fill this; an aggregate library has links but no folder, so
    // ModuleOf never answers with one.
    std::map<std::string, std::string> dirOf;              // module -> folder
    std::map<std::string, std::vector<std::string>> links; // target -> targets it links
    std::vector<std::string> errors;                       // a link to a target not defined yet

    // The module whose folder holds `path` (the longest folder that is a prefix), or "".
    std::string ModuleOf(const std::string& path) const {
        std::string best;
        // The added slash makes the prefix end at a folder border: "a/top/" begins "a/top/X.cpp"
        // but not "a/topper/X.cpp". Where one module's folder lies inside another's, the longer
        // one wins.
        for (const auto& [module, dir] : dirOf)
            if (path.rfind(dir + "/", 0) == 0 && (best.empty() || dir.size() > dirOf.at(best).size()))
                best = module;
        return best;
    }
    // Gives the target itself and everything it links, directly or through others. A name without
    // links of its own, such as glm::glm, is still in the result as an end point.
    std::set<std::string> Reach(const std::string& target) const {
        std::set<std::string> seen;
        std::vector<std::string> todo{target};
        while (!todo.empty()) {
            // Copied rather than referenced, because pop_back destroys the element.
            const std::string t = todo.back();
            todo.pop_back();
            // A target can be pushed several times by different parents; expanding it once only
            // also ends the walk should the links form a circle.
            if (!seen.insert(t).second) continue;
            if (auto it = links.find(t); it != links.end())
                for (const auto& d : it->second)
                    todo.push_back(d);
        }
        return seen;
    }
};

// Reads placer_module(NAME DIR DEPS ... [PRIVATE ...]) and the aggregate libraries'
// target_link_libraries(NAME INTERFACE ...); a target may link only targets defined above it.
ModuleGraph ReadModules(const std::string& text) {
    ModuleGraph g;
    std::set<std::string> defined;
    std::string flat;
    std::istringstream lines(text);
    // Comments go first, because a ")" inside one would end a call too early for the pattern
    // below. The added space stands for the line break, so words on neighbouring lines do not run
    // together.
    for (std::string l; std::getline(lines, l);)
        if (l.find('#') != 0) flat += l.substr(0, l.find('#')) + ' ';
    // The arguments end at the first ")", so a call may hold no nested parentheses. A definition
    // like function(placer_module NAME ...) has no "(" right after the name and is not taken for a
    // call.
    static const std::regex call(R"((placer_module|add_library|target_link_libraries)\s*\(([^)]*)\))");
    for (auto it = std::sregex_iterator(flat.begin(), flat.end(), call); it != std::sregex_iterator(); ++it) {
        std::istringstream args((*it)[2].str());
        std::vector<std::string> words;
        for (std::string w; args >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        const std::string kind = (*it)[1];
        if (kind == "add_library") {
            // Only the name is noted here; the links of an aggregate follow in its
            // target_link_libraries call.
            defined.insert(words[0]);
            continue;
        }
        std::vector<std::string> deps;
        if (kind == "placer_module") {
            if (words.size() < 2) continue;
            g.dirOf[words[0]] = words[1];
            bool inDeps = false;
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (words[i] == "DEPS" || words[i] == "PRIVATE") {
                    // Words after PRIVATE are dropped, since such a link is not passed on to those
                    // who use the module. "a_top a/top DEPS a_base PRIVATE SDL2::SDL2" leaves just
                    // a_base.
                    inDeps = words[i] == "DEPS";
                    continue;
                }
                if (inDeps) deps.push_back(words[i]);
            }
        } else if (words.size() > 2 && words[1] == "INTERFACE") {
            // Reached with at least one name after INTERFACE; other forms of the call are passed
            // over below.
            deps.assign(words.begin() + 2, words.end());
        } else {
            continue;
        }
        // Names with "::" come from outside this file and are exempt. The check runs before the
        // target itself is noted as defined, so a module linking itself is reported too.
        for (const auto& d : deps)
            if (d.find("::") == std::string::npos && !defined.count(d))
                g.errors.push_back(words[0] + " links " + d + ", which is not defined above it");
        // Appended, because several link calls on one target add up in CMake.
        auto& l = g.links[words[0]];
        l.insert(l.end(), deps.begin(), deps.end());
        defined.insert(words[0]);
    }
    return g;
}

// A file that cannot be opened gives "", from which ReadModules makes an empty graph; the test on
// the real file catches that by its minimum number of modules.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The rule works on strings alone, so none of the paths in the table has to exist.
TEST(Layers, TheRuleRefusesUpwardAndThirdPartyIncludes) {
    struct Case {
        const char* file;
        const char* header;
        bool ok;
    };
    const Case cases[] = {
        {"toolkit/menus/Menu.h", "platform/ui/Canvas.h", true},
        {"platform/ui/Canvas.h", "toolkit/menus/Menu.h", false},
        {"sdk/Ads.cpp", "game/core/SaveManager.h", false},
        {"game/core/SaveManager.cpp", "sdk/AdvertisementSettings.h", true},
        {"game/core/SaveManager.cpp", "app/Runner.h", false},
        {"game/core/SaveManager.cpp", "examples/ExampleTypes.h", false},
        {"examples/audio/ExampleUIManager.h", "toolkit/audio/AudioObject.h", true},
        {"examples/audio/ExampleUIManager.h", "game/core/SaveManager.h", false},
        {"toolkit/audio/AudioObject.h", "examples/ExampleTypes.h", false},
        {"app/GameEntry.cpp", "examples/ExampleTypes.h", true},
        {"platform/window/Window.cpp", "SDL.h", true},
        {"platform/prefs/PreferenceStore.cpp", "sqlite3.h", true},
        {"app/Runner.cpp", "SDL.h", false},
        {"toolkit/inspector/Window.cpp", "imgui.h", false},
        {"game/player/Player.cpp", "btBulletDynamicsCommon.h", false},
        {"platform/model/ModelLoader.cpp", "tiny_gltf.h", true},
        {"game/stations/SieveStation.cpp", "tiny_gltf.h", false},
        {"sdk/Banner.cpp", "epoxy/gl.h", false},
        {"toolkit/camera/Shake.cpp", "glm/gtc/matrix_transform.hpp", true},
        {"tests/platform/prefs/PreferenceStoreTest.cpp", "sqlite3.h", true},
        {"tests/toolkit/menus/MenuTest.cpp", "SDL.h", false},
        {"tests/platform/ui/UITest.cpp", "tests/toolkit/menus/MenuTestSupport.h", false},
        {"tests/toolkit/menus/MenuTest.cpp", "tests/support/TestWorld.h", true},
        {"tests/e2e/RunnerTest.cpp", "game/core/SaveManager.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!LayerViolation(c.file, c.header).has_value(), c.ok) << c.file << " -> " << c.header;
}

TEST(Layers, NoIncludeOfTheTreeGoesUpOrReachesAWrappedLibrary) {
    const auto includes = TreeIncludes();
    // Without a minimum, a wrong root would give no includes and the test would pass having
    // checked nothing.
    ASSERT_GT(includes.size(), 500u) << "the tree was not found at " << kRoot;
    for (const Include& i : includes)
        if (auto v = LayerViolation(i.file, i.header)) ADD_FAILURE() << i.file << ":" << i.line << ": " << *v;
}

TEST(Layers, TheModuleReaderFollowsLinksAndRefusesForwardOnes) {
    const ModuleGraph g = ReadModules(R"(
        placer_module(a_base  a/base  DEPS glm::glm)
        placer_module(a_top   a/top   DEPS a_base PRIVATE SDL2::SDL2)
        add_library(a_all INTERFACE)
        target_link_libraries(a_all INTERFACE a_base
          a_top)
        placer_module(b_one   b/one   DEPS a_all b_two)  # b_two comes later: refused
        placer_module(b_two   b/two   DEPS a_all)
    )");
    // b_one also links a_all, but that is defined above it and gives no error.
    EXPECT_EQ(g.errors, std::vector<std::string>{"b_one links b_two, which is not defined above it"});
    EXPECT_EQ(g.ModuleOf("a/top/X.cpp"), "a_top");
    EXPECT_EQ(g.ModuleOf("a/topper/X.cpp"), "");
    const auto reach = g.Reach("b_two");
    // Both are reached through the aggregate: b_two links a_all, which links a_base and a_top.
    EXPECT_TRUE(reach.count("a_top") && reach.count("a_base"));
    EXPECT_FALSE(g.Reach("a_base").count("a_top"));
    EXPECT_FALSE(g.Reach("a_top").count("SDL2::SDL2")) << "a wrapped library is not linked onwards";
}

TEST(Layers, EachModuleIncludesOnlyTheModulesItLinks) {
    const ModuleGraph g = ReadModules(ReadFile(kRoot / "cmake" / "Modules.cmake"));
    EXPECT_EQ(g.errors, std::vector<std::string>{});
    ASSERT_GT(g.dirOf.size(), 10u);
    std::map<std::string, std::set<std::string>> reach;
    for (const Include& i : TreeIncludes()) {
        const std::string from = g.ModuleOf(i.file);
        const std::string to = g.ModuleOf(i.header);
        // Headers of no module, such as system and library headers, are left out, as are files
        // outside every module folder.
        if (from.empty() || to.empty() || from == to) continue;
        // Computed once per module, since many files share one.
        if (!reach.count(from)) reach[from] = g.Reach(from);
        EXPECT_TRUE(reach[from].count(to)) << i.file << ":" << i.line << " includes " << i.header << ", but "
                                           << from << " does not link " << to;
    }
}

namespace {
// The classes of `dir` (a header and its source are one class, named by their stem) that reach
// themselves again through the includes among them, each given as the path that closes it.
std::vector<std::string> ClassCircles(const std::vector<Include>& includes, const std::string& dir) {
    auto classOf = [&](const std::string& path) -> std::string {
        // dir must end in a slash. A further slash behind it means a subfolder, whose classes do
        // not belong to this one.
        if (path.rfind(dir, 0) != 0 || path.find('/', dir.size()) != std::string::npos) return "";
        return fs::path(path).stem().string();
    };
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& i : includes) {
        const std::string from = classOf(i.file), to = classOf(i.header);
        // A source including its own header would be an edge from a class to itself, and every
        // class would count as a circle.
        if (!from.empty() && !to.empty() && from != to) edges[from].insert(to);
    }
    std::vector<std::string> circles;
    // Looking up edges below may add empty entries while this loop runs; std::map keeps its
    // iterators valid, and an entry without edges closes no circle.
    for (const auto& [start, _] : edges) {
        // Breadth first from `start`, keeping the way back, until `start` is reached again.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue{start};
        bool closed = false;
        // Counted by index because the queue grows during the walk. Each start gives one circle at
        // most, a shortest one.
        for (std::size_t q = 0; q < queue.size() && !closed; ++q)
            for (const std::string& next : edges[queue[q]]) {
                // Tested before cameFrom is written, so start never gets an entry there and the
                // walk back is sure to end at it.
                if (next == start) {
                    std::string path = start;
                    // From A with C closing the circle, path grows from "A" to "C -> A" and "B ->
                    // C -> A"; the start is put in front afterwards, giving "A -> B -> C -> A".
                    for (std::string at = queue[q]; at != start; at = cameFrom[at])
                        path = at + " -> " + path;
                    circles.push_back(start + " -> " + path);
                    closed = true;
                    break;
                }
                if (!cameFrom.count(next)) {
                    cameFrom[next] = queue[q];
                    queue.push_back(next);
                }
            }
    }
    return circles;
}
} // namespace

TEST(Layers, TheCircleFinderNamesTheWayRound) {
    const std::vector<Include> includes = {
        {"g/p/A.cpp", "g/p/B.h", 1}, {"g/p/B.cpp", "g/p/C.h", 1}, {"g/p/C.h", "g/p/A.h", 1},
        {"g/p/A.h", "g/q/D.h", 1},   {"g/p/D.cpp", "g/p/A.h", 1}, {"g/p/A.cpp", "g/p/A.h", 1},
    };
    const auto circles = ClassCircles(includes, "g/p/");
    // One each for A, B and C. D leads into the circle but nothing leads back to it, as A.h
    // includes the D of another folder.
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0], "A -> B -> C -> A");
    EXPECT_TRUE(ClassCircles(includes, "g/q/").empty());
}

TEST(Layers, ThePlayersClassesIncludeEachOtherWithoutACircle) {
    const auto includes = TreeIncludes();
    EXPECT_EQ(ClassCircles(includes, "game/player/"), std::vector<std::string>{});
}
