#pragma once
// The save file of a saveable store: one JSON text per element identifier.
#include "toolkit/core/datastores/SaveData.h"

#include <string>
#include <vector>

namespace VorplexTools {

class StoreSave : public SaveData<StoreSave> {
public:
    struct Data {
        std::string guid;
        std::string value;
    };

    std::vector<Data> datas;

    // The value of the first entry with that identifier; "" when there is none.
    std::string GetData(const std::string& guid) const;
    // Sets the first entry with that identifier, appending one when there is none.
    void SetData(const std::string& guid, const std::string& data);

    void ResetData() override { datas.clear(); }
};

// {"datas":[{"guid":..., "value":...}, ...]}; a null value reads as "".
void to_json(SaveJson& json, const StoreSave& save);
void from_json(const SaveJson& json, StoreSave& save);

} // namespace VorplexTools
