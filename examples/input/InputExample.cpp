/*
 * Turns the callbacks of the touch base class into visible rows, a tap marker and log lines. A
 * finger's row is created in OnDown, rewritten in OnHeld and destroyed in OnUp, with `rows_`
 * mapping the finger id to its text. LayOutRows runs after the set of rows changes and places them
 * again from the top. Taps share one marker, hidden by a routine that a newer tap replaces.
 */
#include "examples/input/InputExample.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

#include <charconv>
#include <cstdio>

namespace VorplexTools::TouchInput {

namespace {
// The shortest text that reads back as the same float.
std::string Number(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. 0.1f gives "0.1",
    // and the shortest form of a float fits well within 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TwoDecimals(float value) {
    char buffer[32];
    // snprintf bounds the text to the buffer: 3.14159 gives "3.14", while a huge value is cut at
    // 31 characters.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// The marker is taken by value so that the coroutine keeps its own copy across the wait; a
// reference to the caller's variable could dangle. It is resolved only after the wait, since the
// object may be gone by then.
Engine::Routine HideLater(Engine::Weak<Engine::SceneObject> marker, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (Engine::SceneObject* m = marker.Get()) m->SetActive(false);
}
} // namespace

std::string InputExample::RowText(const FingerTouch& finger) {
    // The offset from the start is reduced to its length: an offset of (3, 4) reads "Distance :
    // 5.00".
    return "Finger " + std::to_string(finger.id) + " | Over UI : " + (finger.isOverUI ? "True" : "False") +
           " | Distance : " + TwoDecimals(glm::length(finger.diff())) +
           " | Hold : " + TwoDecimals(finger.holdDuration);
}

Engine::Text* InputExample::RowOf(int fingerId) const {
    auto it = rows_.find(fingerId);
    // An id without an entry and an entry whose text was destroyed both give nullptr.
    return it == rows_.end() ? nullptr : it->second.Get();
}

void InputExample::OnDown(const FingerTouch& finger) {
    Engine::SceneObject* parent = panel.Get();
    if (!parent) return;
    // A second down for the same id replaces its row. The old object goes first, because the map
    // entry that leads to it is overwritten below.
    if (Engine::Text* old = RowOf(finger.id)) GetWorld().Destroy(&old->Owner());
    Engine::SceneObject* row = GetWorld().CreateObject("Finger " + std::to_string(finger.id), parent);
    Engine::RectTransform::Of(*row);
    auto* text = row->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    // Keeps the row from catching UI raycasts, which could otherwise affect the very "Over UI"
    // value it shows.
    text->raycastTarget = false;
    text->text = RowText(finger);
    rows_[finger.id].Reset(text);
    LayOutRows();
}

void InputExample::OnHeld(const FingerTouch& finger) {
    if (Engine::Text* text = RowOf(finger.id)) text->text = RowText(finger);
}

void InputExample::OnUp(const FingerTouch& finger) {
    if (Engine::Text* text = RowOf(finger.id)) GetWorld().Destroy(&text->Owner());
    // Erased after the lookup above, which needs the entry, and before the layout, so that the
    // rows below move up.
    rows_.erase(finger.id);
    LayOutRows();
}

void InputExample::OnTap(const FingerTouch& finger) {
    Engine::SceneObject* marker = tapMarker.Get();
    if (!marker) return;
    // The touch point is used as the position without conversion, so the marker must sit in a
    // space that shares the touch coordinates.
    marker->GetTransform().SetPosition({finger.current.x, finger.current.y, 0});
    marker->SetActive(true);
    // Without this, taps at 0 s and 0.06 s would have the first timer hide the marker at 0.10 s;
    // now it stays until 0.16 s.
    if (markerRoutine_) StopRoutine(markerRoutine_);
    markerRoutine_ = StartRoutine(HideLater(tapMarker, 0.1f), "HideTapMarker");
}

void InputExample::OnSwipe(const SwipeInfo& swipe) {
    Engine::Debug::Log("Swipe Detected! Direction : " + DirectionName(swipe.direction) +
                       ", Angle : " + Number(swipe.angle) + ", Length : " + Number(swipe.length));
}

void InputExample::OnPinchHeld(float distanceDelta) {
    // Number keeps small per-frame changes readable: 0.004 would show as 0.00 with two decimals.
    Engine::Debug::Log("Pinch Detected! Delta : " + Number(distanceDelta));
}

void InputExample::OnTurnHeld(float angleDelta) {
    Engine::Debug::Log("Turn Detected! Delta : " + Number(angleDelta));
}

void InputExample::LayOutRows() {
    float top = 0;
    // The map is ordered by id, so fingers 0 and 2 with a height of 36 sit at 0 and -36. A row
    // whose text is gone takes no space.
    for (auto& [id, row] : rows_) {
        Engine::Text* text = row.Get();
        if (!text) continue;
        auto& rect = Engine::RectTransform::Of(text->Owner());
        // Anchored to both top corners with no extra width, the row spans the panel; with the
        // pivot on its top edge, `-top` is the distance from the panel's top to the row's.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, rowHeight});
        rect.SetAnchoredPosition({0, -top});
        top += rowHeight;
    }
}

void InputExample::Bind(Engine::TypeBuilder<InputExample> b) {
    b.Base<BaseTouchInput>()
        .Field("panel", &InputExample::panel)
        .Field("rowHeight", &InputExample::rowHeight)
        .Field("fontSize", &InputExample::fontSize)
        .Field("tapMarker", &InputExample::tapMarker);
}

} // namespace VorplexTools::TouchInput
