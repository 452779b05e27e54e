#pragma once
// A data asset: an authored data object shipped with the game and loaded by resource name.
#include "platform/base/Object.h"

namespace Engine {

class ReadContext;

class DataAsset : public Object {
public:
    // Called after the asset's fields have been read from a file; reports data the type cannot work
    // with through ctx.Error, which rejects the file.
    virtual void Validate(ReadContext& /*ctx*/) {}
    // Called once after the asset's fields have been read.
    virtual void OnLoaded() {}
};

} // namespace Engine
