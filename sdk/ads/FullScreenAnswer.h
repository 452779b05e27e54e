#pragma once
// The caller's answer to one full-screen ad request, given exactly once: by the ad's end or, if the
// player closes the loading overlay first, by the close. Copies share the one answer.
#include "sdk/ads/LoadingAdsBackground.h"

#include <functional>
#include <memory>

namespace VorplexTools::QuarnManager::Advertisements {

class FullScreenAnswer {
public:
    explicit FullScreenAnswer(std::function<void(bool)> answer)
        : answer_(std::make_shared<std::function<void(bool)>>(std::move(answer))) {}

    // Answers `value` unless answered already; a caller given none is skipped.
    void operator()(bool value) const {
        auto answer = std::move(*answer_);
        *answer_ = nullptr;
        if (answer) answer(value);
    }

    // Puts the overlay up while the ad is on its way; its close button answers `closed` at once.
    void Cover(LoadingAdsBackground* overlay, bool closed) const {
        if (!overlay) return;
        FullScreenAnswer self = *this;
        overlay->Activate([self, closed] { self(closed); });
    }

private:
    std::shared_ptr<std::function<void(bool)>> answer_;
};

} // namespace VorplexTools::QuarnManager::Advertisements
