#pragma once
// Elements whose run-time state is kept in their store's save file: each turns its state into a
// record (a type derived from ElementSave with nlohmann/json's to_json and from_json), stored as
// JSON text under the element's identifier. NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT lets a
// record saved before a field was added still read.
#include "toolkit/core/datastores/Element.h"
#include "toolkit/core/datastores/StoreSave.h"

#include "platform/base/Log.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace VorplexTools {

// The base of element records.
struct ElementSave {};

class ElementSaveableBase : public Element {
public:
    // Writes the element's record into its store save (the store saves the file).
    virtual void Save() {}

    StoreSave* GetStoreSave() const { return storeSave.get(); }
    void SetStoreSave(std::shared_ptr<StoreSave> save) { storeSave = std::move(save); }

protected:
    std::shared_ptr<StoreSave> storeSave;
};

template <typename T>
requires std::is_base_of_v<ElementSave, T> && std::is_default_constructible_v<T>
class ElementSaveable : public ElementSaveableBase {
public:
    // Hands the stored record (none when the store holds no text, or text that does not read as
    // a T) to FromElementSave, then initialises the element.
    void Initialize() override {
        std::optional<T> record = ReadRecord();
        FromElementSave(record ? &*record : nullptr);
        Element::Initialize();
    }

    void Save() override {
        if (!storeSave) {
            Engine::Debug::LogError("[Save] Error, element " + guid + " (" + _name + ") has no store save");
            return;
        }
        SaveJson json;
        to_json(json, ToElementSave());
        bool replaced = false;
        std::string text = DumpSaveJson(json, replaced);
        if (replaced)
            Engine::Debug::LogWarning(
                "[Save] the record of element " + guid + " (" + _name + ") in " +
                storeSave->saveFileConfig.GetFilePath().string() +
                " holds text that is not valid UTF-8; its bad bytes are saved as U+FFFD");
        storeSave->SetData(guid, text);
    }

protected:
    virtual void FromElementSave(const T* record) = 0;
    virtual T ToElementSave() = 0;

private:
    std::optional<T> ReadRecord() const {
        if (!storeSave) return std::nullopt;
        const std::string text = storeSave->GetData(guid);
        if (text.empty()) return std::nullopt;
        std::string problem;
        SaveJson json;
        if (ParseSaveJson(text, json, problem)) {
            try {
                T record{};
                from_json(json, record);
                return record;
            } catch (const std::exception& e) {
                problem = e.what();
            }
        }
        Engine::Debug::LogWarning("[Save] Error, the record of element " + guid + " (" + _name + ") in " +
                                  storeSave->saveFileConfig.GetFilePath().string() +
                                  " can not be read: " + problem);
        return std::nullopt;
    }
};

} // namespace VorplexTools
