/*
 * Plays a phone's advert service on the game's own stage. An advert object starts a load by taking
 * the next answer from the extension and queues the result with later(); poll(), run by the
 * runtime, hands out what has come due, so the game hears of loads, openings, closings and taps
 * from there and not inside the call that caused them. A full-screen advert must be loaded before
 * it is shown, and one at most is up, held in shown_ and view_. Banners keep their own views and
 * can be up beside it.
 */
#include "engine/ext/SimulatedAdvertising.h"

#include <algorithm>

#include "engine/ext/Extensions.h"
#include "engine/ext/SimulatedDeviceCapabilities.h"
#include "engine/ext/TestAdvertView.h"
#include "engine/ext/TestBannerView.h"
#include "engine/host/Host.h"
#include "engine/host/Runtime.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

namespace {

// A missing key, a null or a wrong type gives the fallback, which also sets T: 1500.0 reads a
// double and so accepts a JSON 1500, while a 1 given for a bool is logged and ignored.
template <class T>
T setting(const nlohmann::json& ads, const char* key, T fallback) {
    if (!ads.is_object() || !ads.contains(key) || ads[key].is_null()) return fallback;
    try {
        return ads[key].get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::write(std::string("[Device] ads.") + key + " has the wrong type; using its default");
        return fallback;
    }
}

void trace(const std::string& event, const std::string& format, nlohmann::json more = nlohmann::json::object()) {
    more["event"] = event;
    more["format"] = format;
    Trace::emit("ad", std::move(more));
}

// What every simulated advert object shares: one load at a time, answered by the extension's
// profile after its latency.
template <class Interface>
class SimulatedAd : public Interface, public std::enable_shared_from_this<SimulatedAd<Interface>> {
public:
    SimulatedAd(std::weak_ptr<SimulatedAdvertising> ads, std::string format) : ads_(std::move(ads)), format_(std::move(format)) {}

    bool isLoaded() const override { return loaded_; }

protected:
    // Uses up one answer per call, even a refused one. A refusal changes nothing else: an advert
    // already loaded stays loaded, and a load still pending keeps its serial and gets its answer.
    bool startLoad(const std::string& adUnitId, const AdRequest& request) {
        auto ads = ads_.lock();
        if (!ads) return false;
        auto answer = ads->nextAnswer();
        nlohmann::json fields = request.tags();
        fields["adUnitId"] = adUnitId;
        if (answer.answer == SimulatedAdvertising::Answer::Refuse) {
            trace("load-refused", format_, fields);
            return false;
        }
        trace("load", format_, fields);
        loaded_ = false;
        unit_ = adUnitId;
        // Marks the newest load. With loadMs 1500, a load at 0 gets serial 1 and one at 500 gets
        // serial 2; the answer due at 1500 finds 2 in loadSerial_ and is dropped, and the one due
        // at 2000 is delivered.
        const unsigned serial = ++loadSerial_;
        // The serial is already raised here, so a silent load also cancels the pending answer of
        // the load before it.
        if (answer.answer == SimulatedAdvertising::Answer::Silent) return true;
        std::weak_ptr<SimulatedAd> self = this->shared_from_this();
        ads->later(ads->loadMs(), [self, serial, answer] {
            auto ad = self.lock();
            if (!ad || ad->loadSerial_ != serial) return;  // a later load replaced this one
            ad->answered(answer);
        });
        return true;
    }

    virtual void answered(SimulatedAdvertising::LoadAnswer answer) {
        if (answer.answer == SimulatedAdvertising::Answer::Fill) {
            // Set before LOADED goes out, as is the prepared view, so that a listener can call
            // show() straight from the event.
            loaded_ = true;
            trace("loaded", format_);
            if (auto ads = ads_.lock(); ads && fullScreen()) ads->prepareView(format_, unit_);
            AdEvent e(AdEvent::LOADED);
            this->dispatchEvent(e);
        } else {
            trace("failed", format_, {{"errorCode", answer.errorCode}});
            AdEvent e(AdEvent::FAILED, answer.errorCode);
            this->dispatchEvent(e);
        }
    }

    // A refusal because another advert is up leaves this one loaded for a later try. Success
    // clears loaded_, so the next show needs a new load.
    bool present(const std::string& adUnitId) {
        auto ads = ads_.lock();
        if (!ads || !loaded_ || ads->advertUp()) return false;
        loaded_ = false;
        ads->present(this->shared_from_this(), format_, adUnitId);
        return true;
    }

    virtual bool fullScreen() const { return true; }

    std::weak_ptr<SimulatedAdvertising> ads_;
    std::string format_;
    std::string unit_;  // of the last load
    bool loaded_ = false;
    unsigned loadSerial_ = 0;
};

class SimulatedInterstitial : public SimulatedAd<InterstitialAd> {
public:
    using SimulatedAd::SimulatedAd;
    void setAdUnitId(const std::string& id) override { adUnitId_ = id; }
    bool load(const AdRequest& request) override { return startLoad(adUnitId_, request); }
    bool show() override { return present(adUnitId_); }

private:
    std::string adUnitId_;
};

class SimulatedRewardedVideo : public SimulatedAd<RewardedVideoAd> {
public:
    using SimulatedAd::SimulatedAd;
    bool load(const std::string& adUnitId, const AdRequest& request) override {
        adUnitId_ = adUnitId;
        return startLoad(adUnitId, request);
    }
    bool show() override { return present(adUnitId_); }

private:
    std::string adUnitId_;
};

class SimulatedBanner : public SimulatedAd<BannerAd> {
public:
    SimulatedBanner(std::weak_ptr<SimulatedAdvertising> ads, std::string adUnitId)
        : SimulatedAd(std::move(ads), "banner"), adUnitId_(std::move(adUnitId)) {}

    void setAdUnitId(const std::string& id) override { adUnitId_ = id; }
    bool load(const AdRequest& request) override { return !destroyed_ && startLoad(adUnitId_, request); }
    void setPosition(Vertical vertical) override {
        vertical_ = vertical;
        place();
    }
    void show() override {
        // Showing before the load is done only records the wish; answered() then brings the view
        // up. After destroy() the wish stays off.
        wanted_ = !destroyed_;
        update();
    }
    void hide() override {
        wanted_ = false;
        update();
    }
    void destroy() override {
        destroyed_ = true;
        wanted_ = false;
        loaded_ = false;
        // Makes the answer of a load still under way stale, so it cannot mark a destroyed banner
        // as loaded again.
        ++loadSerial_;
        update();
        trace("destroyed", format_);
    }
    int widthInPixels() const override { return loaded_ ? pixels().first : 0; }
    int heightInPixels() const override { return loaded_ ? pixels().second : 0; }

private:
    std::pair<int, int> pixels() const {
        auto ads = ads_.lock();
        return ads ? std::pair{ads->screenWidth(), ads->bannerHeight()} : std::pair{0, 0};
    }
    bool fullScreen() const override { return false; }
    void answered(SimulatedAdvertising::LoadAnswer answer) override {
        // The event goes out first, so a listener's show() or hide() has already been applied. The
        // update() after it serves a show() made before the load finished, and takes down a view
        // still up from an earlier load when this one failed.
        SimulatedAd::answered(answer);
        update();
    }
    // The view is up while the banner is both loaded and wanted.
    void update() {
        auto ads = ads_.lock();
        if (!ads) return;
        bool up = loaded_ && wanted_;
        if (up && !view_) {
            Stage& stage = ads->runtime().stage();
            // Banner sizes are device pixels, but the view is laid out in stage units. On a
            // 1280x768 screen with a 640x384 stage both factors are 0.5, so a 1280x100 banner
            // becomes 640x50, and at the bottom its top lies at 334.
            double sx = double(stage.stageWidth()) / std::max(ads->screenWidth(), 1);
            double sy = double(stage.stageHeight()) / std::max(ads->screenHeight(), 1);
            view_ = std::make_shared<TestBannerView>(pixels().first * sx, pixels().second * sy);
            place();
            ads->showBanner(view_);
            trace("shown", format_);
        } else if (!up && view_) {
            ads->hideBanner(view_);
            view_.reset();
            trace("hidden", format_);
        }
    }
    void place() {
        auto ads = ads_.lock();
        if (!view_ || !ads) return;
        Stage& stage = ads->runtime().stage();
        double top = vertical_ == Vertical::Top ? 0 : stage.stageHeight() - view_->bannerHeight();
        view_->place(stage.stageWidth(), top);
    }

    std::string adUnitId_;
    Vertical vertical_ = Vertical::Bottom;
    bool wanted_ = false;
    bool destroyed_ = false;
    std::shared_ptr<TestBannerView> view_;
};

}  // namespace

std::shared_ptr<SimulatedAdvertising> SimulatedAdvertising::create(const nlohmann::json& ads, Runtime& runtime,
                                                                   int screenWidth, int screenHeight) {
    // make_shared cannot reach the private constructor. The poller is added here and not in the
    // constructor because a weak_ptr to the object can be had only once a shared_ptr owns it.
    std::shared_ptr<SimulatedAdvertising> made(new SimulatedAdvertising(ads, runtime, screenWidth, screenHeight));
    // The runtime may outlive the extension (tests) or die first (the executable): the poll
    // holds it weakly and is never removed.
    std::weak_ptr<SimulatedAdvertising> weak = made;
    runtime.addPoller([weak] {
        if (auto ads = weak.lock()) ads->poll();
    });
    return made;
}

// Values too small are raised to the least usable one: delays to 0, sizes to 1. The screen sizes
// become divisors when a banner is scaled, so they must not be 0.
SimulatedAdvertising::SimulatedAdvertising(const nlohmann::json& ads, Runtime& runtime, int screenWidth, int screenHeight)
    : runtime_(&runtime),
      supported_(setting(ads, "supported", true)),
      interstitials_(setting(ads, "interstitial", true)),
      rewarded_(setting(ads, "rewarded", true)),
      fill_(setting(ads, "fill", true)),
      loadMs_(std::max(0.0, setting(ads, "loadMs", 1500.0))),
      closeButtonMs_(std::max(0.0, setting(ads, "closeButtonMs", 5000.0))),
      bannerHeight_(std::max(1, setting(ads, "bannerHeight", 100))),
      screenWidth_(std::max(screenWidth, 1)),
      screenHeight_(std::max(screenHeight, 1)) {
    if (ads.is_object() && ads.contains("answers") && ads["answers"].is_array())
        for (const auto& a : ads["answers"]) answers_.push_back(a);
}

void SimulatedAdvertising::initialise(const std::string& iosApplicationId) {
    Trace::emit("ad", {{"event", "initialise"}, {"iosApplicationId", iosApplicationId}});
}

std::shared_ptr<InterstitialAd> SimulatedAdvertising::createInterstitial() {
    return std::make_shared<SimulatedInterstitial>(weak_from_this(), "interstitial");
}

std::shared_ptr<RewardedVideoAd> SimulatedAdvertising::createRewardedVideo() {
    return std::make_shared<SimulatedRewardedVideo>(weak_from_this(), "rewarded");
}

std::shared_ptr<BannerAd> SimulatedAdvertising::createBanner(BannerSize, const std::string& adUnitId) {
    return std::make_shared<SimulatedBanner>(weak_from_this(), adUnitId);
}

// With answers [3, "silent"] and fill true, the first load fails with code 3, the second is never
// answered and the third is filled. An unknown entry is used up too and leaves the choice to
// `fill`.
SimulatedAdvertising::LoadAnswer SimulatedAdvertising::nextAnswer() {
    LoadAnswer fallback = fill_ ? LoadAnswer{Answer::Fill, 0} : LoadAnswer{Answer::Error, ERROR_NO_FILL};
    if (answers_.empty()) return fallback;
    nlohmann::json next = answers_.front();
    answers_.pop_front();
    if (next.is_number_integer()) return {Answer::Error, next.get<int>()};
    if (next == "fill") return {Answer::Fill, 0};
    if (next == "silent") return {Answer::Silent, 0};
    if (next == "refuse") return {Answer::Refuse, 0};
    Log::write("[Device] ads.answers has an unknown answer " + next.dump() + "; using fill");
    return fallback;
}

// Stores an absolute due time; even a delay of 0 waits for a poll. Callbacks may capture `this`,
// since the queue belongs to this object and poll() keeps it alive while they run.
void SimulatedAdvertising::later(double delayMs, std::function<void()> deliver) {
    deliveries_.push_back({runtime_->clock().now() + delayMs, std::move(deliver)});
}

void SimulatedAdvertising::present(std::shared_ptr<EventDispatcher> ad, const std::string& format,
                                   const std::string& adUnitId) {
    Stage& stage = runtime_->stage();
    shown_ = std::move(ad);
    shownFormat_ = format;
    openedMs_ = runtime_->clock().now();
    // The prepared view fits only if format and unit both match. Another advert may have loaded
    // since, or setAdUnitId() may have changed the id between load and show; then a view is made
    // now and the prepared one is dropped.
    bool prepared = nextView_ && nextView_->format == format && nextView_->adUnitId == adUnitId;
    view_ = prepared ? std::move(nextView_->view) : makeView(format, adUnitId);
    nextView_.reset();
    stage.addChild(view_);
    trace("shown", format, {{"adUnitId", adUnitId}});
    std::weak_ptr<EventDispatcher> weak = shown_;
    bool rewarded = format == "rewarded";
    // Queued so that show() returns before the game hears OPENED. The deactivation comes after the
    // advert's events and is sent even if the advert object is gone.
    later(0, [this, weak, rewarded] {
        if (auto a = weak.lock()) {
            AdEvent opened(AdEvent::OPENED);
            a->dispatchEvent(opened);
            if (rewarded) {
                AdEvent started(AdEvent::VIDEO_STARTED);
                a->dispatchEvent(started);
            }
        }
        application(Event::DEACTIVATE);
    });
}

void SimulatedAdvertising::prepareView(const std::string& format, const std::string& adUnitId) {
    nextView_ = PreparedView{format, adUnitId, makeView(format, adUnitId)};
}

std::shared_ptr<TestAdvertView> SimulatedAdvertising::makeView(const std::string& format, const std::string& adUnitId) {
    Stage& stage = runtime_->stage();
    // This object owns the view, so callbacks holding it strongly would form a cycle and neither
    // would be freed.
    std::weak_ptr<SimulatedAdvertising> self = weak_from_this();
    return std::make_shared<TestAdvertView>(
        stage.stageWidth(), stage.stageHeight(), format, adUnitId,
        [self] {
            if (auto ads = self.lock()) ads->close();
        },
        [self] {
            if (auto ads = self.lock()) ads->click();
        });
}

bool SimulatedAdvertising::closeButtonUp() const { return view_ && view_->closeButtonUp(); }

std::string SimulatedAdvertising::close() {
    if (!shown_) return "no advert is up";
    if (!closeButtonUp()) return "the advert's close button is not up yet (it comes " +
                                 std::to_string(int(closeButtonMs_ / 1000)) + " s after the advert opens)";
    auto ad = shown_;
    // Cleared at once, so another advert can be shown before CLOSED is delivered. Once this call
    // returns, the advert object lives only if the game still holds it: if not, CLOSED is skipped,
    // but the application is still activated.
    shown_.reset();
    if (view_ && view_->parent()) view_->parent()->removeChild(*view_);
    view_.reset();
    trace("closed", shownFormat_);
    std::weak_ptr<EventDispatcher> weak = ad;
    later(0, [this, weak] {
        if (auto a = weak.lock()) {
            AdEvent closed(AdEvent::CLOSED);
            a->dispatchEvent(closed);
        }
        application(Event::ACTIVATE);
    });
    return "";
}

std::string SimulatedAdvertising::click() {
    if (!shown_) return "no advert is up";
    trace("clicked", shownFormat_);
    std::weak_ptr<EventDispatcher> weak = shown_;
    later(0, [weak] {
        if (auto a = weak.lock()) {
            AdEvent left(AdEvent::LEFT_APPLICATION);
            a->dispatchEvent(left);
        }
    });
    return "";
}

std::string SimulatedAdvertising::command(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "close") return close();
    if (args.size() == 1 && args[0] == "click") return click();
    return "expected 'ad close' or 'ad click'";
}

void SimulatedAdvertising::showBanner(const std::shared_ptr<TestBannerView>& view) {
    runtime_->stage().addChild(view);
    // Held weakly, since the banner owns its view. hideBanner() leaves the entry here, and
    // keepOnTop() drops it once the view has no parent.
    banners_.push_back(view);
}

void SimulatedAdvertising::hideBanner(const std::shared_ptr<TestBannerView>& view) {
    if (view->parent()) view->parent()->removeChild(*view);
}

void SimulatedAdvertising::application(const char* type) { runtime_->stage().application(type); }

// The reward is given at the moment the button comes up, and close() is refused until then, so
// REWARD comes before CLOSED.
void SimulatedAdvertising::showCloseButton() {
    view_->showCloseButton();
    trace("close-button", shownFormat_);
    if (shownFormat_ == "rewarded") {
        trace("reward", shownFormat_, {{"amount", 10}, {"type", "coins"}});
        AdEvent reward(AdEvent::REWARD, 0, 10, "coins");
        shown_->dispatchEvent(reward);
    }
}

void SimulatedAdvertising::poll() {
    const double now = runtime_->clock().now();
    // Answers due by now, in the order they were made; an answer may queue further ones.
    std::vector<Delivery> due;
    // Moves what is not yet due to the front. At now = 100, entries due at 50, 200 and 90 leave
    // 200 queued, and 50 and 90 run in that order. They are taken out before any runs because a
    // callback may call later() and grow deliveries_; what it adds waits for the next poll.
    auto split = std::stable_partition(deliveries_.begin(), deliveries_.end(),
                                       [now](const Delivery& d) { return d.dueMs > now; });
    std::move(split, deliveries_.end(), std::back_inserter(due));
    deliveries_.erase(split, deliveries_.end());
    std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) { return a.dueMs < b.dueMs; });
    auto keepAlive = shared_from_this();
    for (auto& d : due) d.deliver();
    if (view_ && !view_->closeButtonUp() && now - openedMs_ >= closeButtonMs_) showCloseButton();
    keepOnTop();
}

// What the host draws over the game stays over whatever the game added since.
void SimulatedAdvertising::keepOnTop() {
    Stage& stage = runtime_->stage();
    std::erase_if(banners_, [](const std::weak_ptr<TestBannerView>& b) { return b.expired() || !b.lock()->parent(); });
    auto raise = [&stage](const std::shared_ptr<DisplayObject>& o) {
        // Relies on addChild() moving a child the stage already has to the end. The banners are
        // raised first and the full-screen view last, so the advert ends up over them.
        if (o && o->parent() == &stage && stage.getChildIndex(*o) != stage.numChildren() - 1) stage.addChild(o);
    };
    for (auto& b : banners_) raise(b.lock());
    raise(view_);
}

void provideSimulatedAdvertising(Extensions& extensions, const nlohmann::json& device, Host& host) {
    int w = 1280, h = 768;
    if (device.contains("screen") && device["screen"].is_array() && device["screen"].size() == 2 &&
        device["screen"][0].is_number() && device["screen"][1].is_number()) {
        w = device["screen"][0].get<int>();
        h = device["screen"][1].get<int>();
    }
    auto ads = SimulatedAdvertising::create(device.value("ads", nlohmann::json::object()), host.runtime(), w, h);
    extensions.provide<Advertising>(ads);
    extensions.provide<DeviceCapabilities>(std::make_shared<SimulatedDeviceCapabilities>(device));
    // The command holds a strong reference, so the extension lives as long as the command is kept,
    // even after Extensions::clear().
    host.addScriptCommand("ad", [ads](const std::vector<std::string>& args) { return ads->command(args); });
}

}  // namespace engine
