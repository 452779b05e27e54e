#include "platform/base/SharedState.h"

namespace Engine {

namespace {
SharedState* g_current = nullptr;

SharedState& ProcessState() {
    static SharedState state;
    return state;
}
} // namespace

SharedState::~SharedState() {
    // Last made first: a slot made while another was being built may refer to it.
    while (!order_.empty()) {
        slots_.erase(order_.back());
        order_.pop_back();
    }
    if (g_current == this) g_current = nullptr;
}

SharedState& SharedState::Current() {
    return g_current ? *g_current : ProcessState();
}

void SharedState::SetCurrent(SharedState* state) {
    g_current = state;
}

} // namespace Engine
