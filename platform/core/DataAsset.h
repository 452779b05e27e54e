#pragma once
// A data asset: an authored data object shipped with the game and loaded by resource name.
#include "platform/core/Object.h"

namespace Engine {

class DataAsset : public Object {
public:
    // Called once after the asset's fields have been read.
    virtual void OnLoaded() {}
};

} // namespace Engine
