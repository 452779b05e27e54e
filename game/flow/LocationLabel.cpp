/*
 * Polls the stored level each frame and rewrites the text only when it differs from the last one
 * written. The wording comes from LocationPlace.
 */
#include "game/flow/LocationLabel.h"

#include "game/core/SaveManager.h"
#include "game/flow/LocationPlace.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Text.h"

void LocationLabel::Bind(Engine::TypeBuilder<LocationLabel>& b) {
    b.Field("_format", &LocationLabel::_format).Field("_repeatFormat", &LocationLabel::_repeatFormat);
}

void LocationLabel::Start() {
    text_.Reset(Owner().GetComponent<Engine::Text>());
}

void LocationLabel::Update() {
    if (SaveManager* save = SaveManager::Instance()) {
        const int level = save->GetLevel();
        if (level != shown_) Refresh(level);
    }
}

// The index is recorded before the text is looked up, so a missing text component is not retried
// until the level changes.
void LocationLabel::Refresh(int levelIndex) {
    shown_ = levelIndex;
    const LocationPlace place = LocationPlace::Of(levelIndex);
    // A repeated location without a repeat format of its own falls back to `_format`.
    if (Engine::Text* text = text_.Get())
        text->SetText(place.Format(place.repeat && !_repeatFormat.empty() ? _repeatFormat : _format));
}
