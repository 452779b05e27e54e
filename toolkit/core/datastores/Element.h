#pragma once
// An element of a datastore: a data asset with a stable identifier and a name, initialised by its
// store, with callbacks that wait for that initialisation.
#include "platform/reflection/Binding.h"
#include "platform/resources/DataAsset.h"

#include <functional>
#include <string>
#include <vector>

namespace VorplexTools {

// A fresh identifier: 36 characters, five hyphen-separated groups of 8, 4, 4, 4 and 12 lower-case
// hexadecimal digits. Drawn from the system's entropy, never from the game's random generator.
std::string NewGuid();

class Element : public Engine::DataAsset {
public:
    static void Bind(Engine::TypeBuilder<Element>& b);
    Element();

    const std::string& Guid() const { return guid; }
    const std::string& Name() const { return _name; }
    bool IsInitialized() const { return initialized; }

    // Marks the element initialised and runs the waiting callbacks once, in the order they came.
    virtual void Initialize();
    // Runs `callback` now when the element is initialised, else at its initialisation.
    void AfterInitialization(std::function<void()> callback);

protected:
    std::string guid;
    std::string _name = "Unnamed";
    bool initialized = false;
    std::vector<std::function<void()>> OnInitialize;
};

} // namespace VorplexTools
