/*
 * Subscribes to the debug log's message event on construction and unsubscribes on destruction,
 * keeping each message's type and text in arrival order. The queries scan that list, so they
 * answer for what has been logged up to the moment they are called.
 */
#pragma once
// Collects the debug log's messages while it lives.
#include "platform/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::Testing {

class CapturedLog {
public:
    struct Message {
        LogType type;
        std::string text;
    };

    CapturedLog() {
        id_ = Debug::OnMessage().Add([this](const std::string& text, const std::string&, LogType type) {
            messages.push_back({type, text});
        });
    }
    ~CapturedLog() { Debug::OnMessage().Remove(id_); }
    // The registered lambda holds `this`, so the log would not feed a copy, yet the copy's
    // destructor would remove the original's listener.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    bool Has(LogType type, const std::string& text) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Message& m) { return m.type == type && m.text == text; });
    }
    std::size_t Count(LogType type) const {
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(),
                                                      [&](const Message& m) { return m.type == type; }));
    }

    std::vector<Message> messages;

private:
    ListenerId id_ = 0;
};

} // namespace Engine::Testing
