/*
 * Puts a station's unmet need on a label that lives as a child of the station. Show looks for an
 * existing label, instantiates the template if there is none, then writes the text and activates
 * it; Hide only deactivates it, so the copy is kept for reuse.
 */
#include "game/flow/NeedsLabel.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

namespace {
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
} // namespace

void NeedsLabel::Bind(Engine::TypeBuilder<NeedsLabel>& b) {
    b.Field("_text", &NeedsLabel::_text)
        .Field("_format", &NeedsLabel::_format)
        .Field("_noneFormat", &NeedsLabel::_noneFormat)
        .Field("_names", &NeedsLabel::_names);
}

// With the format "needs {n} {what}", an amount of 5 and the name "nuggets", the result is "needs
// 5 nuggets". A type beyond the end of `_names` uses ToString instead. Zero and negative amounts
// both take `_noneFormat`.
std::string NeedsLabel::TextFor(CurrencyType type, int amount) const {
    const auto index = static_cast<std::size_t>(type);
    std::string text = amount > 0 ? _format : _noneFormat;
    ReplaceAll(text, "{n}", std::to_string(amount));
    ReplaceAll(text, "{what}", index < _names.size() ? _names[index] : ToString(type));
    return text;
}

// Looks at direct children only, so the component must sit on the root of the template.
NeedsLabel* NeedsLabel::Of(Engine::SceneObject& station) {
    for (const auto& child : station.Children())
        if (auto* label = child->GetComponent<NeedsLabel>()) return label;
    return nullptr;
}

void NeedsLabel::Show(Engine::SceneObject& station, CurrencyType type, int amount) {
    NeedsLabel* label = Of(station);
    if (!label) {
        Engine::World& world = station.GetWorld();
        std::string error;
        const Engine::ObjectTemplate* source = world.Resources().LoadTemplate(kTemplate, &error);
        if (!source) {
            // A template that fails to load is logged and the station stays without a label; the
            // next Show tries again.
            Engine::Debug::LogError("NeedsLabel: the template " + std::string(kTemplate) +
                                    " could not be read: " + error);
            return;
        }
        Engine::SceneObject* copy = world.Instantiate(*source, &station);
        label = copy ? copy->GetComponent<NeedsLabel>() : nullptr;
        if (!label) return;
    }
    // The text is set before activation, so the label does not appear with an earlier need.
    if (Engine::Text* text = label->_text.Get()) text->SetText(label->TextFor(type, amount));
    label->Owner().SetActive(true);
}

void NeedsLabel::Hide(Engine::SceneObject& station) {
    if (NeedsLabel* label = Of(station)) label->Owner().SetActive(false);
}
