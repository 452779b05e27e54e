/*
 * Numbers objects from 1 and marks the shared life token when one dies.
 */
#include "platform/base/Object.h"

namespace Engine {

namespace {
std::uint64_t g_nextInstanceId = 0;
}

Object::Object() : instanceId_(++g_nextInstanceId), life_(std::make_shared<ObjectLife>()) {}

Object::~Object() {
    destroyed_ = true;
    life_->destroyed = true;
}

} // namespace Engine
