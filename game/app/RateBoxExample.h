#pragma once

#include <string>

namespace game {

// The rating prompt; today it never finds its conditions met.
class RateBoxExample {
public:
    explicit RateBoxExample(std::string applicationId = "default") : applicationId_(std::move(applicationId)) {}

    bool areRatingConditionsMet() const { return false; }
    bool didRateCurrentVersion() const { return false; }
    void showRatingDialog() {}
    void incrementEventCounter() { ++events_; }
    void enableInlineStoreView() {}
    int events() const { return events_; }

private:
    std::string applicationId_;
    int events_ = 0;
};

}  // namespace game
