#pragma once
// The widgets a drawer of the debug overlay (DebugGuiSystem) can add, valid only while it draws.
// Positions and sizes are screen pixels; rectangles have their origin at the bottom left like the
// rest of the engine. Each widget answers the pointer of the frame it is drawn in.
#include "platform/base/Math.h"

#include <string>
#include <vector>

namespace Engine::DebugGui {

enum class Icon { Focus, Close, Menu };

// A window at a fixed rectangle; returns false (and needs no End) when it is not drawn.
bool Begin(const std::string& id, const Rect& rect, Color background, bool scrolls);
void End();
// A framed region of the current window, `size` pixels (0 width: the rest of the line; 0 height:
// the height its content took the frame before).
void BeginBox(const std::string& id, Vector2 size, Color background);
void EndBox();
void SameLine(float spacing = -1);
void Space(float pixels);
float AvailableWidth();
void PushId(const void* id);
void PopId();

// Text with <size>, <b>, <color> and <sprite> tags; sizes are font pixels (scaled by `scale`),
// wrapped at the region's width.
void RichText(const std::string& text, float fontPixels, Color color, float scale = 1);
bool Button(const std::string& label, Vector2 size, Color background, float fontPixels);
bool IconButton(const std::string& id, Icon icon, Vector2 size, Color background);
// A slider over 0..1; `held` is whether a finger is on it now.
bool Slider(const std::string& id, float& t, float width, float fontPixels, bool& held);
// A single-line text input; true when an edit ends (enter, or the focus leaves after a change);
// `active` is whether it has the keyboard now.
bool InputText(const std::string& id, std::string& text, float width, float fontPixels, bool& active);
// A drop-down; true when an option was chosen.
bool Combo(const std::string& id, const std::vector<std::string>& options, int& selected, float width,
           float listHeight, float fontPixels);
// An on/off switch drawn from its parts: the back, the knob `knobX` pixels from the back's centre
// and the label at the left or right. True when pressed.
bool Switch(const std::string& id, Vector2 backSize, Color back, Vector2 knobSize, float knobX,
            const std::string& text, Color textColor, bool textLeft, float fontPixels);

} // namespace Engine::DebugGui
