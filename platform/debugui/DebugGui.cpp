/*
 * Wraps Dear ImGui in a small set of widgets that take the engine's colours and bottom-left
 * rectangles. Some widgets restyle a stock ImGui control; others put an invisible button down for
 * input and layout and paint their look on the window's draw list. Begin and End, BeginBox and
 * EndBox, and PushId and PopId must be paired, since they push and pop shared stacks. Box heights
 * are remembered from one frame to the next, so an automatic box settles a frame after its content
 * changes.
 */
#include "platform/debugui/DebugGui.h"

#include "platform/debugui/DebugGuiFonts.h"
#include "platform/debugui/RichText.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Engine::DebugGui {

namespace {

ImU32 U32(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
ImVec4 V4(Color c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}
// Each channel stops at 1 and alpha is kept: a red of 0.95 raised by 0.08 gives 1, not 1.03.
Color Lighter(Color c, float by) {
    return Color(std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a);
}

// Widgets take their text size from the window's font scale; this sets it for one widget.
class FontPixels {
public:
    // The scale is relative to the base size of 32, so asking for 16 pixels sets 0.5. The object
    // has to stay in scope until the widget has been submitted.
    explicit FontPixels(float pixels) : previous_(ImGui::GetFontSize()) {
        ImGui::SetWindowFontScale(pixels / DebugGuiFonts::kBasePixels);
    }
    ~FontPixels() { ImGui::SetWindowFontScale(previous_ / DebugGuiFonts::kBasePixels); }

private:
    // A size in pixels rather than a scale, which is why the destructor divides it by the base
    // again.
    float previous_;
};

// Paints an icon from shapes inside a square of `size` pixels whose top left is `at`. An unknown
// name is not an error: it gets the grey disc with an exclamation mark.
void DrawSprite(ImDrawList* dl, const std::string& name, ImVec2 at, float size) {
    const ImVec2 c(at.x + size / 2, at.y + size / 2);
    const float r = size * 0.42f;
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    if (name == "warning") {
        dl->AddTriangleFilled(ImVec2(c.x, c.y - r), ImVec2(c.x + r, c.y + r * 0.8f),
                              ImVec2(c.x - r, c.y + r * 0.8f), IM_COL32(240, 180, 40, 255));
    } else {
        dl->AddCircleFilled(c, r,
                            name == "error" ? IM_COL32(220, 60, 60, 255) : IM_COL32(120, 130, 150, 255));
    }
    const float w = std::max(1.5f, size * 0.09f);
    // A dot above the stroke makes an "i" for log; a dot below makes the "!" used for the rest.
    if (name == "log") {
        dl->AddLine(ImVec2(c.x, c.y - r * 0.1f), ImVec2(c.x, c.y + r * 0.55f), white, w);
        dl->AddCircleFilled(ImVec2(c.x, c.y - r * 0.45f), w * 0.8f, white);
    } else {
        dl->AddLine(ImVec2(c.x, c.y - r * 0.5f), ImVec2(c.x, c.y + r * 0.2f), white, w);
        dl->AddCircleFilled(ImVec2(c.x, c.y + r * 0.5f), w * 0.8f, white);
    }
}

} // namespace

bool Begin(const std::string& id, const Rect& rect, Color background, bool scrolls) {
    const float height = ImGui::GetIO().DisplaySize.y;
    // ImGui measures from the top left, so the rectangle is flipped: with a display 800 high, y
    // 100 and height 200 put the window's top at 800 - 100 - 200 = 500.
    ImGui::SetNextWindowPos(ImVec2(rect.x, height - rect.y - rect.height));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, V4(background));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    // NoDecoration already includes NoScrollbar, so a scrolling window has to take that flag out
    // again.
    if (scrolls)
        flags &= ~ImGuiWindowFlags_NoScrollbar;
    else
        flags |= ImGuiWindowFlags_NoScrollWithMouse;
    const bool open = ImGui::Begin(id.c_str(), nullptr, flags);
    // ImGui wants an End for every Begin, even one that returned false. Doing it here, with the
    // colour pop, is what lets the caller skip End.
    if (!open) {
        ImGui::End();
        ImGui::PopStyleColor();
    }
    return open;
}

// The scroll is changed before the window closes because it acts on the current window. While an
// item is held, such as a slider, the drag belongs to that item and does not scroll.
void End() {
    // A finger dragged over the window's background scrolls it.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left) && !ImGui::IsAnyItemActive())
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    ImGui::End();
    ImGui::PopStyleColor();
}

// Boxes without a height take the height their content had last frame.
std::unordered_map<ImGuiID, float>& BoxHeights() {
    // The key comes from ImGui's id stack, so boxes of the same name under different PushId values
    // keep separate heights.
    static std::unordered_map<ImGuiID, float> heights;
    return heights;
}
std::vector<ImGuiID>& OpenBoxes() {
    static std::vector<ImGuiID> open;
    return open;
}

void BeginBox(const std::string& id, Vector2 size, Color background) {
    const ImGuiID key = ImGui::GetID(id.c_str());
    // Every box pushes an entry so that nested boxes pop in step. A zero marks a box of fixed
    // height, which EndBox does not measure.
    OpenBoxes().push_back(size.y <= 0 ? key : 0);
    if (size.y <= 0) {
        auto it = BoxHeights().find(key);
        // Nothing has been measured on the first frame, so the box starts one pixel high. Zero
        // would make ImGui fill the space left in the parent.
        size.y = it == BoxHeights().end() ? 1.0f : it->second;
    }
    ImGui::PushStyleColor(ImGuiCol_ChildBg, V4(background));
    // A child without a border gets no padding unless AlwaysUseWindowPadding is set, and the
    // height measured in EndBox counts on that padding.
    ImGui::BeginChild(key, ImVec2(size.x, size.y), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_AlwaysUseWindowPadding);
}

void EndBox() {
    // Measured before EndChild, while the cursor is still the box's own. The spacing after the
    // last item is taken off and the bottom padding added: 96 pixels of content with padding 8 and
    // spacing 4 leave the cursor at 108, giving 108 - 4 + 8 = 112.
    if (const ImGuiID key = OpenBoxes().back())
        BoxHeights()[key] =
            ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y + ImGui::GetStyle().WindowPadding.y;
    OpenBoxes().pop_back();
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void SameLine(float spacing) {
    ImGui::SameLine(0, spacing);
}

void Space(float pixels) {
    ImGui::Dummy(ImVec2(0, pixels));
}

float AvailableWidth() {
    return ImGui::GetContentRegionAvail().x;
}

void PushId(const void* id) {
    ImGui::PushID(id);
}

void PopId() {
    ImGui::PopID();
}

// Collects pieces into a line until the next one would pass the wrap width, then draws that line
// and starts another. Drawing waits for the whole line because its tallest piece decides where the
// others sit. The text goes straight to the draw list, so the layout learns of it only through the
// Dummy at the end.
void RichText(const std::string& text, float fontPixels, Color color, float scale) {
    struct Piece {
        std::string text, sprite;
        ImFont* font;
        float size;
        ImU32 color;
        float width;
    };
    const float wrap = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    std::vector<Piece> line;
    float x = 0, y = 0, lineHeight = 0, widest = 0;
    // An explicit break forces the flush, so a blank line still takes up height; at 20 pixels it
    // moves down 20 * 1.15 = 23.
    auto flushLine = [&](bool force) {
        if (line.empty() && !force) return;
        if (lineHeight == 0) lineHeight = fontPixels;
        float px = 0;
        for (const Piece& p : line) {
            // Pieces of one line share a baseline near the bottom of the tallest.
            const ImVec2 at(origin.x + px, origin.y + y + (lineHeight - p.size) * 0.8f);
            if (!p.sprite.empty())
                DrawSprite(dl, p.sprite, at, p.size);
            else
                dl->AddText(p.font, p.size, at, p.color, p.text.c_str());
            px += p.width;
        }
        widest = std::max(widest, x);
        y += lineHeight * 1.15f;
        x = 0;
        lineHeight = 0;
        line.clear();
    };
    for (const RichRun& run : ParseRichText(text)) {
        if (run.lineBreak) {
            flushLine(true);
            continue;
        }
        // Only sizes from tags are scaled: at scale 2 a tag of 20 gives 40, while untagged text
        // stays at fontPixels.
        const float size = run.size ? *run.size * scale : fontPixels;
        ImFont* font = run.bold ? DebugGuiFonts::Bold() : DebugGuiFonts::Regular();
        const ImU32 c = U32(run.color ? *run.color : color);
        if (!run.sprite.empty()) {
            // A piece too wide for the region is still placed when it comes first on a line, so no
            // empty line is put before it. The extra tenth of a sprite's width is a gap and is
            // left out of the fit test.
            if (x + size > wrap && x > 0) flushLine(false);
            line.push_back({"", run.sprite, font, size, c, size * 1.1f});
            x += size * 1.1f;
            lineHeight = std::max(lineHeight, size);
            continue;
        }
        // Word by word, so long lines wrap at spaces.
        std::size_t start = 0;
        while (start < run.text.size()) {
            std::size_t end = run.text.find(' ', start);
            // The space stays with the word before it, so "ab cd" becomes "ab " and "cd", and the
            // space counts towards the width.
            end = end == std::string::npos ? run.text.size() : end + 1;
            const std::string word = run.text.substr(start, end - start);
            const float w = font->CalcTextSizeA(size, FLT_MAX, 0, word.c_str()).x;
            if (x + w > wrap && x > 0) flushLine(false);
            line.push_back({word, "", font, size, c, w});
            x += w;
            lineHeight = std::max(lineHeight, size);
            start = end;
        }
    }
    // Not forced, so text that ends in a line break gets no extra blank line.
    flushLine(false);
    // Reserves the drawn area so that later widgets go below it, at least one pixel each way even
    // for empty text.
    ImGui::Dummy(ImVec2(std::max(widest, 1.0f), std::max(y, 1.0f)));
}

bool Button(const std::string& label, Vector2 size, Color background, float fontPixels) {
    FontPixels font(fontPixels);
    ImGui::PushStyleColor(ImGuiCol_Button, V4(background));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, V4(Lighter(background, 0.08f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, V4(Lighter(background, 0.16f)));
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(size.x, size.y));
    ImGui::PopStyleColor(3);
    return pressed;
}

bool IconButton(const std::string& id, Icon icon, Vector2 size, Color background) {
    // Read before the button is submitted, since that moves the cursor on to the next item.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = ImGui::InvisibleButton(id.c_str(), ImVec2(size.x, size.y));
    const Color back = ImGui::IsItemActive() ? Lighter(background, 0.16f) : background;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), U32(back), size.y * 0.25f);
    const ImVec2 c(at.x + size.x / 2, at.y + size.y / 2);
    const float r = std::min(size.x, size.y) * 0.28f;
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    const float w = std::max(1.5f, r * 0.22f);
    switch (icon) {
    case Icon::Focus:
        dl->AddCircle(c, r, white, 24, w);
        dl->AddCircleFilled(c, r * 0.35f, white);
        break;
    case Icon::Close:
        dl->AddLine(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), white, w);
        dl->AddLine(ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y - r), white, w);
        break;
    case Icon::Menu:
        // Three bars, at -0.7, 0 and 0.7 of r from the centre.
        for (int i = -1; i <= 1; ++i)
            dl->AddLine(ImVec2(c.x - r, c.y + i * r * 0.7f), ImVec2(c.x + r, c.y + i * r * 0.7f), white, w);
        break;
    }
    return pressed;
}

bool Slider(const std::string& id, float& t, float width, float fontPixels, bool& held) {
    FontPixels font(fontPixels);
    ImGui::SetNextItemWidth(width);
    // The empty format hides the number ImGui would print on the slider.
    const bool moved = ImGui::SliderFloat(id.c_str(), &t, 0, 1, "");
    // Asks about the item submitted last, so nothing may come between this and the slider.
    held = ImGui::IsItemActive();
    return moved;
}

bool InputText(const std::string& id, std::string& text, float width, float fontPixels, bool& active) {
    FontPixels font(fontPixels);
    ImGui::SetNextItemWidth(width);
    // The result is dropped because it reports each change while typing; the return value below is
    // true once, when the edit is over.
    ImGui::InputText(id.c_str(), &text);
    active = ImGui::IsItemActive();
    return ImGui::IsItemDeactivatedAfterEdit();
}

bool Combo(const std::string& id, const std::vector<std::string>& options, int& selected, float width,
           float listHeight, float fontPixels) {
    FontPixels font(fontPixels);
    ImGui::SetNextItemWidth(width);
    // An index outside the list, such as -1 for no choice, shows an empty preview.
    const char* preview =
        selected >= 0 && selected < static_cast<int>(options.size()) ? options[selected].c_str() : "";
    bool chosen = false;
    // Limits the window opened next, which is the drop-down list, to listHeight but no less than
    // two text heights.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, std::max(listHeight, fontPixels * 2)));
    if (ImGui::BeginCombo(id.c_str(), preview)) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            // Picking the option already selected also counts as a choice and returns true.
            if (ImGui::Selectable(options[i].c_str(), i == selected)) {
                selected = i;
                chosen = true;
            }
        }
        ImGui::EndCombo();
    }
    return chosen;
}

// Only reports the press and paints what it is given; the caller flips its own state and moves the
// knob through knobX.
bool Switch(const std::string& id, Vector2 backSize, Color back, Vector2 knobSize, float knobX,
            const std::string& text, Color textColor, bool textLeft, float fontPixels) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = ImGui::InvisibleButton(id.c_str(), ImVec2(backSize.x, backSize.y));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(at, ImVec2(at.x + backSize.x, at.y + backSize.y), U32(back), backSize.y / 2);
    // The knob stays on the back whatever its offset asks.
    const float room = std::max(0.0f, backSize.x / 2 - knobSize.x / 2 - 4);
    // With a back 100 wide and a knob of 40, room is 50 - 20 - 4 = 26, so an offset of 35 is held
    // at 26. A knob too big for the back has room 0 and stays centred, which also keeps the
    // clamp's bounds in order.
    const float cx = at.x + backSize.x / 2 + std::clamp(knobX, -room, room);
    const float cy = at.y + backSize.y / 2;
    dl->AddCircleFilled(ImVec2(cx, cy), std::min(knobSize.x, knobSize.y) / 2, IM_COL32(250, 250, 250, 255));
    const ImVec2 size = DebugGuiFonts::Regular()->CalcTextSizeA(fontPixels, FLT_MAX, 0, text.c_str());
    const float margin = backSize.y * 0.35f;
    // A label on the right is placed by its measured width, so its end keeps the same margin from
    // the edge as a left label's start.
    const float tx = textLeft ? at.x + margin : at.x + backSize.x - margin - size.x;
    dl->AddText(DebugGuiFonts::Regular(), fontPixels, ImVec2(tx, cy - size.y / 2), U32(textColor),
                text.c_str());
    return pressed;
}

} // namespace Engine::DebugGui
