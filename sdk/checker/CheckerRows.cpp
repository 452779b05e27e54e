/*
 * Adds heading and value rows by cloning a model row and setting its texts, and later gives the
 * clones back through Unclone. Clones are remembered by weak reference in a list that UncloneAll
 * walks: Title keeps the list in the model, Info keeps one for the whole world.
 */
#include "sdk/checker/CheckerRows.h"

#include "platform/reflection/Reflection.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"

namespace VorplexTools::QuarnManager::IntegrationCheckers {

namespace {
template <typename T> void UncloneEach(std::vector<Engine::Weak<T>>& rows) {
    // A row destroyed in the meantime gives null and is skipped.
    for (const Engine::Weak<T>& row : rows)
        if (T* r = row.Get()) r->Unclone();
    rows.clear();
}
} // namespace

void Title::AddTitle(const std::string& _title) {
    Title* row = Clone();
    if (!row) return;
    titles.emplace_back(row);
    if (Engine::Text* label = row->titleText.Get()) label->SetText("-- " + _title + " --");
    // Panel::Layout stacks rows in child order, so moving each new row to the end makes the order
    // of the Add calls the order on screen.
    row->GetTransform().SetAsLastSibling();
}

void Title::UncloneAll() {
    UncloneEach(titles);
}

namespace {
struct InfoSlot {
    std::vector<Engine::Weak<Info>> infos;
};
} // namespace

std::vector<Engine::Weak<Info>>& Info::Infos() {
    return GetWorld().Shared().Get<InfoSlot>().infos;
}

void Info::AddInfo(const std::string& _title, const std::string& _value) {
    Info* row = Clone();
    if (!row) return;
    Infos().emplace_back(row);
    if (Engine::Text* label = row->titleText.Get()) label->SetText(_title.empty() ? _title : _title + ":");
    if (Engine::Text* value = row->valueText.Get()) value->SetText(_value);
    row->GetTransform().SetAsLastSibling();
}

void Info::UncloneAll() {
    UncloneEach(Infos());
}

void Title::Bind(Engine::TypeBuilder<Title>& b) {
    b.Field("titleText", &Title::titleText);
}

void Info::Bind(Engine::TypeBuilder<Info>& b) {
    b.Field("titleText", &Info::titleText).Field("valueText", &Info::valueText);
}

} // namespace VorplexTools::QuarnManager::IntegrationCheckers
