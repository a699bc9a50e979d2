/*
 * Turns the consent values into an advert request, remembering the content rating between calls.
 */
#include "game/app/AdRequestBuilder.h"

#include "engine/util/Log.h"

namespace game {

engine::AdRequest AdRequestBuilder::build(const AdConsent& consent) {
    // Starting from "T", a report of "G" followed by an empty one still sends "G", because the
    // member outlives the call.
    if (!consent.contentRating.empty() && consent.contentRating != contentRating_) contentRating_ = consent.contentRating;
    engine::Log::write("[AdMob] Content Rating : " + contentRating_);
    engine::AdRequest request;
    request.maxAdContentRating = contentRating_;
    if (consent.coppaEU) {
        request.tagForUnderAgeOfConsent = true;
        engine::Log::write("[AdMob] COPPA EU served");
    } else if (consent.coppa) {
        request.tagForChildDirectedTreatment = true;
        engine::Log::write("[AdMob] COPPA served");
    } else {
        engine::Log::write("[AdMob] IBA served");
    }
    request.testDevices = testDevices_;
    return request;
}

}  // namespace game
