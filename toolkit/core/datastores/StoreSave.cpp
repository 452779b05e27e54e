/*
 * Keeps text records in a flat list, looked up and set by identifier, and converts that list to
 * and from JSON. Lookups scan from the front and stop at the first match, so a later entry with
 * the same identifier stays in the file but is not reachable through GetData.
 */
#include "toolkit/core/datastores/StoreSave.h"

namespace VorplexTools {

std::string StoreSave::GetData(const std::string& guid) const {
    for (const Data& d : datas)
        if (d.guid == guid) return d.value;
    return "";
}

void StoreSave::SetData(const std::string& guid, const std::string& data) {
    for (Data& d : datas)
        if (d.guid == guid) {
            d.value = data;
            return;
        }
    datas.push_back({guid, data});
}

void to_json(SaveJson& json, const StoreSave& save) {
    // Starting from an array makes an empty save write [] rather than null, which from_json would
    // reject.
    SaveJson list = SaveJson::array();
    for (const StoreSave::Data& d : save.datas)
        list.push_back({{"guid", d.guid}, {"value", d.value}});
    json = {{"datas", std::move(list)}};
}

void from_json(const SaveJson& json, StoreSave& save) {
    if (!json.is_object())
        throw SaveJson::type_error::create(
            302, "a store save must be an object, found " + std::string(json.type_name()), &json);
    // Any other shape is another program's file, or a damaged one: not an empty save to overwrite.
    for (const auto& [key, value] : json.items())
        if (key != "datas")
            throw SaveJson::type_error::create(302, "unknown key \"" + key + "\" of a store save", &json);
    if (!json.contains("datas"))
        throw SaveJson::type_error::create(302, "a store save holds \"datas\"", &json);
    const SaveJson& list = json.at("datas");
    if (!list.is_array()) throw SaveJson::type_error::create(302, "\"datas\" must be an array", &json);
    // Entries gather in a local list that replaces the old one only at the end, so an entry that
    // throws leaves the save's records untouched.
    std::vector<StoreSave::Data> datas;
    for (const SaveJson& entry : list) {
        StoreSave::Data d;
        // The identifier is required: at throws when the key is missing, and get throws when it is
        // not a string.
        d.guid = entry.at("guid").get<std::string>();
        if (entry.contains("value") && !entry.at("value").is_null())
            d.value = entry.at("value").get<std::string>();
        datas.push_back(std::move(d));
    }
    save.datas = std::move(datas);
}

} // namespace VorplexTools
