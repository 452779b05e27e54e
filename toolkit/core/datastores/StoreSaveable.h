#pragma once
// A store whose elements keep their run-time state in one save file,
// "<persistent data directory>/<saveName>.save". Nothing is written until Save.
#include "toolkit/core/datastores/ElementSaveable.h"
#include "toolkit/core/datastores/Store.h"
#include "toolkit/core/datastores/StoreSave.h"

#include "platform/base/Log.h"

#include <memory>
#include <string>
#include <vector>
#include <type_traits>

namespace VorplexTools {

template <typename T>
requires std::is_base_of_v<ElementSaveableBase, T>
class StoreSaveable : public Store<T> {
public:
    // Persisted.
    std::string saveName = NewGuid();

    StoreSave* GetStoreSave() const { return storeSave.get(); }

    // Loads the save file, gives it to every element, then initialises the elements in order.
    void Initialize() override {
        storeSave = StoreSave::Create(saveName);
        storeSave->Load();
        for (T* e : this->elements)
            if (e) e->SetStoreSave(storeSave);
        Store<T>::Initialize();
    }

    // Every element writes its record, then the file is saved. False when nothing was written.
    virtual bool Save() {
        if (!storeSave) {
            Engine::Debug::LogError("[Save] Error, store " + saveName + " is saved before it is initialized");
            return false;
        }
        // All or nothing: an element whose record fails leaves every entry as it was.
        const std::vector<StoreSave::Data> before = storeSave->datas;
        try {
            for (T* e : this->elements)
                if (e) e->Save();
        } catch (const std::exception& error) {
            storeSave->datas = before;
            Engine::Debug::LogError("[Save] Error, store " + saveName + " is not saved: " + error.what());
            return false;
        }
        return storeSave->Save();
    }

private:
    std::shared_ptr<StoreSave> storeSave;
};

} // namespace VorplexTools
