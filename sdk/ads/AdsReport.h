#pragma once
// What the ads controller tells about itself: its debug log lines ("[EasyQuarnAdvertisement] ...",
// when its log switch is on) and its "AdsEstimation:" design events (when its event switch is on).
#include <string>

namespace VorplexTools::QuarnManager::Advertisements {

class AdsReport {
public:
    AdsReport(bool logLines, bool sendEvents) : logLines_(logLines), sendEvents_(sendEvents) {}

    void Line(const std::string& line) const;
    // "AdsEstimation:" + `id`.
    void Estimate(const std::string& id) const;
    // The pair an ad kind sends at each step: "<kind>:<step>", then "<kind>:Placement:<placement>:<step>".
    void EstimateStep(const std::string& kind, const std::string& placement, const std::string& step) const;

private:
    bool logLines_;
    bool sendEvents_;
};

} // namespace VorplexTools::QuarnManager::Advertisements
