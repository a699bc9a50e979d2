#pragma once

#include <string>
#include <vector>

#include "engine/ext/Advertising.h"
#include "game/app/AdConsent.h"

namespace game {

// Builds each advert request afresh from the consent values: the content rating the gate last
// reported (kept when it reports ""), and one child-protection tag, the under-age tag winning
// over the child-directed one. Nothing else of consent goes into the request.
class AdRequestBuilder {
public:
    static constexpr const char* DEFAULT_CONTENT_RATING = "T";

    explicit AdRequestBuilder(std::vector<std::string> testDevices) : testDevices_(std::move(testDevices)) {}

    // Logs the rating and the tag served ("[AdMob] " lines).
    engine::AdRequest build(const AdConsent& consent);
    const std::string& contentRating() const { return contentRating_; }

private:
    std::vector<std::string> testDevices_;
    std::string contentRating_ = DEFAULT_CONTENT_RATING;
};

}  // namespace game
