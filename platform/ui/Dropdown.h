#pragma once
// A drop-down: a list of options and the index of the chosen one, shown in its caption. A click
// opens or closes the list; a click on an option of the open list (press and release on the same
// row) chooses it and closes the list. The open list hangs under the drop-down, one row of its height
// per option; the renderer draws it over all other UI, and the UI service hits it first.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine {

class Sprite;
class Text;

struct DropdownOption {
    static void Bind(Engine::TypeBuilder<DropdownOption>& b);
    std::string text;
    Sprite* image = nullptr;
};

class Dropdown : public Selectable {
public:
    static void Bind(Engine::TypeBuilder<Dropdown>& b);
    std::vector<DropdownOption> options;
    Weak<Text> captionText;
    Event<int> onValueChanged;

    int Value() const { return value_; }
    // Clamped to the options (0 when there are none); raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Puts the chosen option's text in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Chooses an option of the open list and closes it.
    void Choose(int index);
    // The row of option `index` in the open list, in the drop-down's own space (like GetRect).
    Rect OptionRect(int index) const;
    // The option of the open list under a world point (screen pixels under a screen-space canvas);
    // -1 when the list is closed or the point is on none of its rows.
    int OptionAt(Vector2 worldPoint) const;

    void Awake() override { Apply(value_, false); }
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Apply(int index, bool notify);

    int value_ = 0;
    bool expanded_ = false;
};

} // namespace Engine
