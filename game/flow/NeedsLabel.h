#pragma once
// What a station that cannot start needs ("needs 5 nuggets"), on a label over the station: a copy
// of the template ui/NeedsLabel made under the station the first time, shown while the player stands
// there without it. Its texts are the template's data.
#include "game/core/CoreTypes.h"

#include "platform/base/Object.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

class NeedsLabel : public Engine::Component {
public:
    static constexpr const char* kTemplate = "ui/NeedsLabel";

    // Scene data: "{n}" is the amount and "{what}" the resource's name (`_names`, one per resource
    // in the order of CurrencyType); `_noneFormat` is used for an amount of 0.
    Engine::Weak<Engine::Text> _text;
    std::string _format, _noneFormat;
    std::vector<std::string> _names;

    std::string TextFor(CurrencyType type, int amount) const;

    // Shows over `station` that it needs `amount` of `type`; the label is made the first time.
    static void Show(Engine::SceneObject& station, CurrencyType type, int amount);
    static void Hide(Engine::SceneObject& station);
    // The label under `station`, if it was made.
    static NeedsLabel* Of(Engine::SceneObject& station);

    static void Bind(Engine::TypeBuilder<NeedsLabel>& b);
};
