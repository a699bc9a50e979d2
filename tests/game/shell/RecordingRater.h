/*
 * Stands in for the platform's rater in tests. Public fields set beforehand decide its answers,
 * the setters store what they are given, and the calls whose order matters leave a word in one
 * list. notify() works the other way round and sends the listeners an event as a real rater would.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ext/AppRater.h"

// A rater that says what it is told to and writes down every call, in order.
class RecordingRater : public engine::AppRater {
public:
    bool supported = true;
    Store store = Store::GooglePlay;
    bool met = false;
    bool inAppReview = false;

    std::vector<std::string> calls;
    std::string applicationId;
    Family family = Family::Android;
    // No test passes -9, so a value still at -9 was never set; -1 would not do, being the days
    // value the box really sends.
    int launches = -9, days = -9, reminding = -9, events = -9;
    // Starts as true so that a box that fails to switch it off is noticed.
    bool autoPrompt = true;
    Texts texts;

    // The calls that report use: launches, tests, events, dialogs.
    std::vector<std::string> uses() const {
        // Drops "id" and "fetch id", which belong to the setup, and keeps the order of the rest.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c == "launched" || c == "met?" || c == "event" || c == "dialog" || c == "review") out.push_back(c);
        return out;
    }
    void notify(const char* type) {
        engine::Event e(type);
        dispatchEvent(e);
    }

    bool isSupported() const override { return supported; }
    Store installingStore() const override { return store; }
    void setApplicationId(const std::string& id, Family f) override {
        applicationId = id;
        family = f;
        calls.push_back("id");
    }
    void setAutoPrompt(bool on) override { autoPrompt = on; }
    void fetchApplicationId() override { calls.push_back("fetch id"); }
    void setLaunchesUntilPrompt(int n) override { launches = n; }
    void setDaysUntilPrompt(int n) override { days = n; }
    void setTimeBeforeReminding(int n) override { reminding = n; }
    void setSignificantEventsUntilPrompt(int n) override { events = n; }
    void setTexts(const Texts& t) override { texts = t; }
    void appLaunched() override { calls.push_back("launched"); }
    bool ratingConditionsHaveBeenMet() const override {
        // The interface makes this query const, yet its place among the other calls has to be
        // recorded. The cast is valid as long as the recorder itself is not a const object.
        const_cast<RecordingRater*>(this)->calls.push_back("met?");
        return met;
    }
    void userDidSignificantEvent() override { calls.push_back("event"); }
    bool isInAppReviewAvailable() const override { return inAppReview; }
    void requestInAppReview() override { calls.push_back("review"); }
    void showRatingDialog() override { calls.push_back("dialog"); }
};
