/*
 * Runs the debug overlay's ImGui context through each frame. EarlyUpdate feeds in screen size,
 * time, touches and keys and opens the frame; Finish runs the registered drawers, closes the frame
 * and records where its windows are; Draw sends the result to GL if a renderer is attached. The
 * recorded rectangles answer the input service's question of which touches belong to the overlay,
 * so a claim is judged against the windows of the last finished frame.
 */
#include "platform/debugui/DebugGuiSystem.h"

#include "platform/debugui/DebugGuiFonts.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

namespace Engine {

namespace {

// Shared by all widgets and owned by the atlas of an ImGui context, so they must not outlive it.
ImFont* g_regular = nullptr;
ImFont* g_bold = nullptr;

// The keys text editing needs, by the input service's names.
struct KeyName {
    ImGuiKey key;
    const char* name;
};
// A key's place in this table is the index ImGui knows it by: Tab is 0, left arrow 1. The
// constructor and EarlyUpdate both walk the table, so they agree whatever its order.
constexpr KeyName kKeys[] = {
    {ImGuiKey_Tab, "tab"},
    {ImGuiKey_LeftArrow, "left"},
    {ImGuiKey_RightArrow, "right"},
    {ImGuiKey_UpArrow, "up"},
    {ImGuiKey_DownArrow, "down"},
    {ImGuiKey_Home, "home"},
    {ImGuiKey_End, "end"},
    {ImGuiKey_Delete, "delete"},
    {ImGuiKey_Backspace, "backspace"},
    {ImGuiKey_Enter, "return"},
    {ImGuiKey_Escape, "escape"},
    {ImGuiKey_Space, "space"},
    {ImGuiKey_KeyPadEnter, "keypad enter"},
    {ImGuiKey_A, "a"},
    {ImGuiKey_C, "c"},
    {ImGuiKey_V, "v"},
    {ImGuiKey_X, "x"},
    {ImGuiKey_Z, "z"},
};

// The first directory holding the file wins, and an empty path means none does.
std::filesystem::path FontFile(const std::string& family, bool bold) {
    const std::string file = family + (bold ? "-Bold.ttf" : ".ttf");
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / file;
        // With an error code, an unreadable directory counts as a miss instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

} // namespace

namespace DebugGuiFonts {
ImFont* Regular() {
    return g_regular;
}
ImFont* Bold() {
    // Bold text falls back to the regular face when no bold file was found.
    return g_bold ? g_bold : g_regular;
}
void Set(ImFont* regular, ImFont* bold) {
    g_regular = regular;
    g_bold = bold;
}
} // namespace DebugGuiFonts

struct DebugGuiSystem::Context {
    ImGuiContext* imgui = nullptr;
    std::string family = "DejaVuSans";
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    // Set by the first EarlyUpdate; from then on SetFont has no effect.
    bool fontsLoaded = false;
    // True once the GL renderer has started, so the destructor shuts down only what was started.
    bool gl = false;
    bool drawn = false; // this frame's draw data went to GL
};

DebugGuiSystem::DebugGuiSystem(World& world) : world_(world), ctx_(std::make_unique<Context>()) {
    // Creating the overlay must not change which ImGui context is current for others, so the
    // earlier one is put back at the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ctx_->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        io.KeyMap[kKeys[i].key] = static_cast<int>(i);
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 10;
    style.ChildRounding = 8;
    style.FrameRounding = 6;
    style.GrabRounding = 6;
    style.WindowBorderSize = 0;
    style.GrabMinSize = 24;
    style.ScrollbarSize = 10;
    style.TouchExtraPadding = ImVec2(4, 4);
    if (previous) ImGui::SetCurrentContext(previous);
    world_.GetInput().SetClaimer([this](Vector2 p) { return Covers(p); });
}

DebugGuiSystem::~DebugGuiSystem() {
    // The claimer captured this object's address, so it is withdrawn before the object goes.
    world_.GetInput().SetClaimer(nullptr);
    ImGui::SetCurrentContext(ctx_->imgui);
    // The renderer is shut down while its context is still current and alive; the context goes
    // last.
    if (ctx_->gl) ImGui_ImplOpenGL3_Shutdown();
    DebugGuiFonts::Set(nullptr, nullptr);
    ImGui::DestroyContext(ctx_->imgui);
}

void DebugGuiSystem::AddDrawer(std::function<void()> draw, const void* owner) {
    drawers_.push_back({std::move(draw), owner});
}

void DebugGuiSystem::RemoveDrawers(const void* owner) {
    std::erase_if(drawers_, [&](const Drawer& d) { return d.owner == owner; });
}

void DebugGuiSystem::SetFont(const std::string& family) {
    if (!ctx_->fontsLoaded) ctx_->family = family;
}

// Calling this again after success does nothing and returns true. Without a renderer the frames
// still run and the drawers are called, but nothing reaches the screen.
bool DebugGuiSystem::AttachGl(std::string& error) {
    ImGui::SetCurrentContext(ctx_->imgui);
    if (ctx_->gl) return true;
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        error = "the debug overlay's GL ES 3 renderer did not start";
        return false;
    }
    ctx_->gl = true;
    return true;
}

float DebugGuiSystem::Scale() const {
    // The design width is 540 pixels, so a screen 1080 wide gives 2.
    return static_cast<float>(world_.GetScreen().width) / 540.0f;
}

// Takes a point with its origin at the bottom left, like the stored rectangles; the edges count as
// inside.
bool DebugGuiSystem::Covers(Vector2 p) const {
    return std::any_of(windows_.begin(), windows_.end(), [&](const Rect& r) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    });
}

void DebugGuiSystem::EarlyUpdate() {
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    const Screen& screen = world_.GetScreen();
    const float height = static_cast<float>(screen.height);
    io.DisplaySize = ImVec2(static_cast<float>(screen.width), height);
    // ImGui requires a time step above zero, so a frame with no elapsed time is given a tiny one.
    io.DeltaTime = std::max(world_.GetClock().UnscaledDeltaTime(), 1e-4f);

    if (!ctx_->fontsLoaded) {
        // Set before the search, so missing files are not looked for again every frame.
        ctx_->fontsLoaded = true;
        const auto regular = FontFile(ctx_->family, false);
        const auto bold = FontFile(ctx_->family, true);
        ImFontConfig config;
        config.OversampleH = 2;
        ctx_->regular = regular.empty() ? nullptr
                                        : io.Fonts->AddFontFromFileTTF(regular.string().c_str(),
                                                                       DebugGuiFonts::kBasePixels, &config);
        // With no usable font file, ImGui's built-in font is loaded at the same base size, so
        // there is always a regular face.
        if (!ctx_->regular) {
            ImFontConfig fallback;
            fallback.SizePixels = DebugGuiFonts::kBasePixels;
            ctx_->regular = io.Fonts->AddFontDefault(&fallback);
        }
        ctx_->bold = bold.empty() ? nullptr
                                  : io.Fonts->AddFontFromFileTTF(bold.string().c_str(),
                                                                 DebugGuiFonts::kBasePixels, &config);
        // Built here because NewFrame needs a finished atlas even when no GL renderer is attached
        // to build one.
        io.Fonts->Build();
    }
    DebugGuiFonts::Set(ctx_->regular, ctx_->bold);

    // The first claimed finger is the overlay's pointer; it stays where it lifted for that frame,
    // so the release lands on the widget under it.
    const Input& input = world_.GetInput();
    const auto& claimed = input.Claimed();
    if (claimed.empty()) {
        // ImGui reads this position as no pointer at all, so nothing stays hovered after the
        // finger is gone.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = false;
    } else {
        const Touch& t = claimed.front();
        // Flips to ImGui's top-left origin: on a screen 1000 high, a touch at y 300 becomes 700.
        io.MousePos = ImVec2(t.position.x, height - t.position.y);
        io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        io.KeysDown[i] = input.GetKey(kKeys[i].name);
    io.KeyCtrl = input.GetKey("left ctrl") || input.GetKey("right ctrl");
    io.KeyShift = input.GetKey("left shift") || input.GetKey("right shift");
    if (!input.Text().empty()) io.AddInputCharactersUTF8(input.Text().c_str());

    if (ctx_->gl) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
    ctx_->drawn = false;
}

void DebugGuiSystem::Finish() {
    // Both Render and Draw come through here, so whichever is first closes the frame and the other
    // finds nothing to do.
    if (!inFrame_) return;
    ImGui::SetCurrentContext(ctx_->imgui);
    // The shared faces are set again in case something else replaced them since EarlyUpdate.
    DebugGuiFonts::Set(ctx_->regular, ctx_->bold);
    ImGui::PushFont(ctx_->regular);
    // A drawer may add or remove drawers; the ones present now run.
    const std::vector<Drawer> drawers = drawers_;
    for (const Drawer& d : drawers)
        if (d.draw) d.draw();
    ImGui::PopFont();
    ImGui::Render();
    inFrame_ = false;

    windows_.clear();
    const float height = static_cast<float>(world_.GetScreen().height);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        // Child regions are skipped because they belong to a listed window, while an open
        // drop-down list is a window of its own and claims touches too.
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
        windows_.push_back(Rect{w->Pos.x, height - w->Pos.y - w->Size.y, w->Size.x, w->Size.y});
    }
}

void DebugGuiSystem::Draw(int, int) {
    Finish();
    // The flag keeps a second Draw in the same frame from sending the overlay twice; EarlyUpdate
    // clears it.
    if (!ctx_->gl || ctx_->drawn) return;
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ctx_->drawn = true;
}

void DebugGuiSystem::Render() {
    // Closes the frame even if Draw is not called, so the drawers still run and the window
    // rectangles stay current.
    Finish();
}

} // namespace Engine
