/*
 * Runs the game's promotion client: it asks the promo service for its lists, feeds them to the
 * banner strip, the more-games panel and the interstitial adverts, and reports shows and clicks
 * back. The static members of `OrValo` work on one `OrValoState`, which owns the timers, requests
 * and panels. `configure` and `init` come first, since requests, key listeners and the grown-up
 * gate rely on what they store. `initWithData` then builds the parts and sends getAuth, whose
 * answer `onAuth` spreads over them. Clicks on more games and interstitials go through
 * `afterGrownUp` before a link opens.
 */
#include "game/orvalo/OrValo.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/events/KeyEvent.h"
#include "engine/motion/Timer.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/orvalo/BannerStrip.h"
#include "game/orvalo/Frame1.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/ParentalGate.h"
#include "game/orvalo/StorageInstalledGames.h"
#include "game/orvalo/extension/Orvalo.h"
#include "game/orvalo/extension/PackageManagerEvent.h"
#include "game/orvalo/utils/Data.h"
#include "game/orvalo/utils/Ids.h"
#include "game/orvalo/utils/Path.h"
#include "game/privacy/PrivacySettings.h"

namespace game::orvalo {

using nlohmann::json;

namespace {

// Storage key of the device id. An empty stored value means a device that was registered without
// an id, which differs from no value at all.
constexpr const char* UDID = "UDID";
constexpr const char* AUTH_ERROR = "Cant't load the OrValo API. Put a correct game key.";

// Builds the "campaign_game" list for impression reports: campaigns 12 and 5 with games 34 and 6
// give "12_34,5_6". With `wholeNumbers` an entry lacking either number is left out; otherwise the
// missing half is written as "null". Anything but an array gives an empty string.
std::string joinKeys(const json& games, const char* campaignKey, const char* gameKey, bool wholeNumbers) {
    std::string joined;
    if (!games.is_array()) return joined;
    for (const auto& game : games) {
        std::optional<std::string> campaign, id;
        if (wholeNumbers) {
            auto c = Ids::wholeNumber(Ids::field(game, campaignKey)), g = Ids::wholeNumber(Ids::field(game, gameKey));
            if (!c || !g) continue;
            campaign = std::to_string(*c);
            id = std::to_string(*g);
        } else {
            campaign = Ids::asReceived(Ids::field(game, campaignKey));
            id = Ids::asReceived(Ids::field(game, gameKey));
        }
        joined += (joined.empty() ? "" : ",") + campaign.value_or("null") + "_" + id.value_or("null");
    }
    return joined;
}

std::optional<std::string> wholeText(const json& value) {
    auto n = Ids::wholeNumber(value);
    return n ? std::optional<std::string>(std::to_string(*n)) : std::nullopt;
}

bool isStoreLink(const std::string& url) {
    auto colon = url.find(':');
    std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "market" || scheme == "itms-apps" || scheme == "http" || scheme == "https";
}

// Opens the link now, past the grown-up gate.
bool openNow(const std::string& url) {
    // Checked here too, as callers also pass links that failed the test and count on the refusal
    // and its log line.
    if (!isStoreLink(url)) {
        OrValo::log("store link refused, not a store or web address: " + url);
        return false;
    }
    if (!Platform::installed()) return false;
    Platform::services().links().open(url);
    return true;
}

// The device's randomSeed, for the gate's sums to repeat in scripted runs.
std::optional<std::uint64_t> gateSeed() {
    if (!Platform::installed()) return std::nullopt;
    const auto& seed = Platform::services().device().profile().value("randomSeed", json());
    // A negative seed wraps around to a large unsigned one, which still repeats from run to run.
    if (seed.is_number_integer()) return std::uint64_t(seed.get<long long>());
    return std::nullopt;
}

}  // namespace

// Everything the client keeps for the run; one per game context.
struct OrValoState {
    ~OrValoState();

    // Kept by init and initWithData.
    std::weak_ptr<engine::DisplayObject> root;
    // Kept apart from gameKey, which stays empty until initWithData runs; OrValo::gameKey() falls
    // back to this one until then.
    std::string initKey;
    int initBannerVersion = 2;
    int initBannerAlign = 0;
    bool startedByEvent = false;
    std::string gameKey;
    Path path;
    // Not owned: whoever calls configure must keep it alive while a gate can still be made from
    // it.
    const engine::Library* library = nullptr;

    engine::EventDispatcher dispatcher;
    bool moreGamesEnable = false;
    // Sent with the requests: -1 without a consent gate or with isIBA false, 0 when the age is
    // missing or unreadable.
    int age = -1;
    std::string testEventText;
    std::function<ConsentFacts()> consent = ConsentFacts::fromGate;

    bool initialised = false;
    std::optional<std::string> deviceId;
    bool start = false;
    int masterId = 0;
    // 0 means getAuth may be sent, -1 that it was sent, 1 that an answer came. The timer sets it
    // back to 0 in either case.
    int authState = 0;
    // -1 while waiting, 0 when opening the panel should ask for a list, 1 once an answer has come.
    // Unlike authState, it stays at 1 from then on.
    int listState = -1;
    std::unique_ptr<engine::Timer> authTimer;
    std::unique_ptr<engine::Timer> listTimer;
    // The pairs from joinKeys for the latest list of games, reported when the panel opens.
    std::string impressionList;
    std::unique_ptr<InterstitialAds> interstitial;
    std::unique_ptr<MoreGamesApp> moreGames;
    // Null until installedStore makes it, which needs a device id to have been found in this run.
    std::unique_ptr<StorageInstalledGames> installed;
    std::unique_ptr<engine::Timer> installedTimer;  // while the store waits to be made
    BannerStrip banner;
    std::unique_ptr<ParentalGate> gate;
    bool grownUpAnswered = false;  // while the work of a right answer runs: its links open at once
    json lastAuth;
    int bannerVersion = 2;
    int bannerAlign = 0;
    bool background = false;

    // The network monitor may outlive this state or die before it (at the process's exit), so
    // its listener checks this token instead of being removed.
    std::shared_ptr<char> alive = std::make_shared<char>();
    // A raw pointer that may outlast its stage, so the destructor checks it against the root's
    // present stage before use.
    engine::Stage* keyStage = nullptr;
    std::vector<std::pair<std::string, engine::ListenerId>> stageListeners;
    // Held so the destructor can close those still running; finished ones are dropped whenever a
    // new request is made.
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;

    void initWithData(const std::string& key, int version, int align);
    void listen();
    void requestAuth();
    void computeDeviceId(bool& install);
    std::optional<std::string> currentDeviceId() const;
    std::string installedText();
    void makeInstalledLater();
    StorageInstalledGames* installedStore();
    void onAuth(const std::string& body);
    void requestMoreApps();
    void onMoreApps(const std::string& body);
    void onCampaign(const std::string& body);
    void applyBanners(const json& banners);
    void moreAppsClick(const GameInfo& record);
    void interstitialClick(const json& game);
    void interstitialClickAnswered(const json& game);
    void sendInterstitialImpression(const json& game);
    void onPackageRemoved(const std::string& packageName);
    void onKey(engine::KeyEvent& event);
    void dispatch(const char* type);
    using Answer = std::function<void(const std::string& body)>;
    void get(const std::string& url, Answer answer);
    void post(const std::string& url, const engine::HttpClient::Fields& fields);
};

namespace {

OrValoState& state() { return GameContext::current().single<OrValoState>(); }

}  // namespace

OrValoState::~OrValoState() {
    // The answers capture this state, so their requests are closed before its members go.
    for (auto& request : requests) request->close();
    auto rootNow = root.lock();
    // A living root that still sits on the same stage shows that the stage exists. Without that,
    // the pointer is left alone.
    if (rootNow && keyStage && rootNow->stage() == keyStage)
        for (auto& [type, id] : stageListeners) keyStage->removeEventListener(type, id);
}

void OrValoState::get(const std::string& url, Answer answer) {
    if (!Platform::installed()) return;
    // Sweeping before each new request keeps the list from growing through a long run.
    std::erase_if(requests, [](const auto& r) { return !r->pending(); });
    requests.push_back(Platform::services().http().get(url, [answer](const engine::HttpResponse& response) {
        // A failed request never reaches `answer`, so the states set before sending stay as they
        // are until a timer changes them.
        if (!response.ok) {
            OrValo::log(response.error.empty() ? "HTTP error" : response.error);
            return;
        }
        // Reports that need no reply pass nullptr and end here.
        if (!answer) return;
        try {
            answer(response.body);
        } catch (const std::exception& e) {
            // A raised error leaves the completion handler; the game goes on.
            OrValo::log(e.what());
        }
    }));
}

void OrValoState::post(const std::string& url, const engine::HttpClient::Fields& fields) {
    if (!Platform::installed()) return;
    std::erase_if(requests, [](const auto& r) { return !r->pending(); });
    requests.push_back(Platform::services().http().post(url, fields, [](const engine::HttpResponse& response) {
        if (!response.ok) OrValo::log(response.error.empty() ? "HTTP error" : response.error);
    }));
}

void OrValoState::dispatch(const char* type) {
    engine::Event event(type);
    dispatcher.dispatchEvent(event);
}

void OrValoState::initWithData(const std::string& key, int version, int align) {
    ConsentFacts facts = consent();
    // Worked out anew on each call, before the initialised test, so a repeated call picks up a
    // changed consent. An age of "34" gives 34, while "abc" makes stoi throw and gives 0.
    age = -1;
    if (facts.hasGate && facts.isIBA) {
        age = 0;
        if (facts.age) {
            try {
                age = std::stoi(*facts.age);
            } catch (const std::exception&) {
                age = 0;
            }
        }
    }
    bannerVersion = version;
    bannerAlign = align;
    gameKey = key;
    // A second call has replaced the age, key and banner settings by now, but builds no second set
    // of timers, panels and listeners.
    if (initialised) {
        OrValo::log("already initiated");
        return;
    }
    OrValo::debug("\t\t+++INIT [v3.7]");
    initialised = true;
    // Both objects and authTimer must exist before requestAuth below, because it starts the timer
    // and onAuth uses the objects without a null check.
    interstitial = std::make_unique<InterstitialAds>(gameKey, [this](const json& game) { interstitialClick(game); });
    moreGames = std::make_unique<MoreGamesApp>(gameKey, [this](const GameInfo& record) { moreAppsClick(record); });
    moreGamesEnable = moreGames->hasGames();

    authTimer = std::make_unique<engine::Timer>(Platform::motion(), OrValo::AUTH_THROTTLE_MS, 1);
    authTimer->addEventListener(engine::TimerEvent::TIMER, [this](engine::Event&) {
        authTimer->stop();
        // Opens the way for another getAuth, whether or not the last one was answered.
        authState = 0;
    });
    listTimer = std::make_unique<engine::Timer>(Platform::motion(), OrValo::LIST_THROTTLE_MS, 1);
    listTimer->addEventListener(engine::TimerEvent::TIMER, [this](engine::Event&) {
        listTimer->stop();
        // A list that has arrived is kept; only an unanswered wait turns into leave to ask again.
        if (listState != 1) listState = 0;
    });
    requestAuth();

    if (Platform::installed()) {
        std::weak_ptr<char> token = alive;
        Platform::services().network().addEventListener(engine::NetworkMonitor::NETWORK_CHANGE, [this, token](engine::Event& e) {
            if (token.expired()) return;
            OrValo::debug("[NTWORK EVENT]:" + e.type());
            // Changes in quick succession cost one request, as requestAuth does nothing until the
            // throttle timer has run out.
            if (!gameKey.empty()) requestAuth();
        });
    } else {
        OrValo::log("ERROR:: could not instantiate hndNewWork");
    }

    // A device without the plugin loses the package-removed reports, but the error is logged and
    // the start goes on.
    try {
        extension::Orvalo::init();
        extension::Orvalo::service().addEventListener(extension::PackageManagerEvent::PACKAGE_REMOVED, [this](engine::Event& e) {
            auto& removed = static_cast<extension::PackageManagerEvent&>(e);
            if (removed.packageName) onPackageRemoved(*removed.packageName);
        });
    } catch (const std::exception& e) {
        OrValo::log(std::string("ERROR::") + e.what());
    }

    // Holds back viewMoreapps for one throttle period, as the getAuth just sent normally brings
    // the same list.
    listState = -1;
    listTimer->reset();
    listTimer->start();
    listen();
}

void OrValoState::listen() {
    auto rootNow = root.lock();
    // Needs a root that is already on a stage. Otherwise no keys are heard and `background` stays
    // false.
    keyStage = rootNow ? rootNow->stage() : nullptr;
    if (!keyStage) return;
    auto add = [this](const char* type, engine::EventDispatcher::Handler handler) {
        // The type and id are noted together because removing a listener takes both.
        stageListeners.emplace_back(type, keyStage->addEventListener(type, std::move(handler), false, OrValo::KEY_PRIORITY));
    };
    add(engine::Event::DEACTIVATE, [this](engine::Event&) { background = true; });
    add(engine::Event::ACTIVATE, [this](engine::Event&) { background = false; });
    add(engine::KeyEvent::KEY_DOWN, [this](engine::Event& e) { onKey(static_cast<engine::KeyEvent&>(e)); });
}

// Back is never the platform's; it and menu close an open panel and go no further.
void OrValoState::onKey(engine::KeyEvent& event) {
    if (event.key == engine::Key::Back) event.preventDefault();
    if (event.key != engine::Key::Back && event.key != engine::Key::Menu) return;
    // With no open panel the event is left to go on to the other listeners.
    if (moreGames && moreGames->isOpen()) {
        moreGames->hide();
        event.stopImmediatePropagation();
    }
}

std::optional<std::string> OrValoState::currentDeviceId() const {
    ConsentFacts facts = consent();
    if (facts.hasGate) {
        // Behind a consent gate the advertiser id is the sole choice: with isIBA false or the id
        // empty there is none, and the vendor id below is not used instead.
        if (facts.isIBA && !facts.advertiserId.empty()) return facts.advertiserId;
        return std::nullopt;
    }
    try {
        auto id = extension::Orvalo::service().uniqueId(extension::Orvalo::VENDOR);
        if (!id.empty()) return id;
    } catch (const std::exception&) {
        // No plugin on this device: no id.
    }
    return std::nullopt;
}

void OrValoState::computeDeviceId(bool& install) {
    auto stored = Data::load(UDID);
    // Nothing stored marks the first run, and getAuth then says install=true. The save below makes
    // every later call answer false, even when no id was found.
    if (!stored) {
        install = true;
        deviceId = currentDeviceId();
        Data::save(UDID, deviceId.value_or(""));
        OrValo::debug("Orvalo DEVICE ID: " + deviceId.value_or("null"));
        OrValo::debug("Registered Device");
    } else {
        install = false;
        // Turns the stored empty text back into "no id", so that it compares equal to a missing
        // current id below.
        deviceId = stored->empty() ? std::nullopt : stored;
    }
    auto now = currentDeviceId();
    // Consent can change between calls. If "abc" was stored and consent is then withdrawn, `now`
    // is empty, and the stored id is overwritten with an empty text.
    if (now != deviceId) {
        deviceId = now;
        Data::save(UDID, deviceId.value_or(""));
    }
}

std::string OrValoState::installedText() {
    StorageInstalledGames* store = installedStore();
    // The literal "null" goes to the service when there is no id or no store. The call above comes
    // first, so a waiting store is made even if the id has since gone.
    return deviceId && store ? store->istalledGames() : "null";
}

// The store probes its folder and writes its copies (each synced to the disk): on the start's
// frame with the rest of the start, that is a frame too many, so it is made a few ticks later, or
// as soon as anything needs the list.
void OrValoState::makeInstalledLater() {
    // Repeated calls are harmless to the wait: a store already made or a timer already running is
    // kept.
    if (installed || installedTimer) return;
    installedTimer = std::make_unique<engine::Timer>(Platform::motion(), OrValo::INSTALLED_AFTER_MS, 1);
    installedTimer->addEventListener(engine::TimerEvent::TIMER, [this](engine::Event&) { installedStore(); });
    installedTimer->start();
}

StorageInstalledGames* OrValoState::installedStore() {
    // A pending timer is the sign that the store is wanted but not made. Without one this returns
    // what is there, which is null before makeInstalledLater was first called.
    if (installedTimer) {
        installedTimer.reset();
        installed = std::make_unique<StorageInstalledGames>(gameKey);
    }
    return installed.get();
}

void OrValoState::requestAuth() {
    // The single throttle for the start and for network changes alike.
    if (authState != 0) return;
    authState = -1;
    authTimer->reset();
    authTimer->start();
    bool install = false;
    // Must come before the address is built, since it sets both the install flag and the id that
    // go into it.
    computeDeviceId(install);
    start = true;
    std::string url = path.api("getAuth/index") + Path::param("key", gameKey) + "&install=" + (install ? "true" : "false") +
                      Path::param("udid", deviceId) + "&instantiate=" + (start ? "true" : "false") +
                      Path::param("installed_games", installedText()) + "&age=" + std::to_string(age);
    OrValo::debug("[getAuth]:" + url);
    get(url, [this](const std::string& body) { onAuth(body); });
    // Comes after the request on purpose: had the timer been set earlier, installedText would have
    // made the store on this very frame. The first getAuth therefore sends "null" for the
    // installed games.
    if (deviceId && !installed) makeInstalledLater();
}

void OrValoState::onAuth(const std::string& body) {
    // If two requests overlap, the first answer within the throttle period counts and the other is
    // dropped.
    if (authState == 1) return;
    // Set before parsing, so a broken answer also counts as one until the timer clears it.
    authState = 1;
    json answer = json::parse(body);
    // Taken even from an answer without success. Values too large for an int are capped:
    // 4294967296 becomes 2147483647.
    if (auto master = Ids::wholeNumber(Ids::field(answer, "master_id"))) masterId = int(std::min(*master, 2147483647LL));
    const auto& success = Ids::field(answer, "success");
    // The error is caught and logged in `get`. Banners, lists and lastAuth keep their earlier
    // content, and listState is not set, so opening the panel can ask for the list later.
    if (!(success.is_boolean() && success.get<bool>())) throw std::runtime_error(AUTH_ERROR);
    lastAuth = answer;
    banner.makeBackgrounds(answer);
    applyBanners(Ids::field(answer, "banners"));
    listState = 1;
    const auto& moreapps = Ids::field(answer, "moreapps");
    if (moreapps.is_object()) moreGames->newGamesListFromServer(moreapps);
    const auto& interstitials = Ids::field(answer, "interstitials");
    if (!interstitials.is_null()) interstitial->newGamesListFromServer(interstitials, true);
    if (moreapps.is_object()) {
        // A missing or non-numeric total counts as 0 and turns the panel off.
        long long total = Ids::wholeNumber(Ids::field(moreapps, "total")).value_or(0);
        if (total <= 0) {
            moreGamesEnable = false;
            // The panel may be open when a network change brings this answer, so it is closed
            // along with being disabled.
            if (moreGames->hide()) OrValo::log("more-games panel closed, the service has no games for it now");
        } else {
            moreGamesEnable = true;
            impressionList = joinKeys(Ids::field(moreapps, "games"), "campaign_id", "id_game", true);
        }
    }
    // Zero or a missing value leaves the version given to initWithData in force.
    if (auto v = Ids::wholeNumber(Ids::field(answer, "banner_version")); v && *v != 0) bannerVersion = int(*v);
    const auto& align = Ids::field(answer, "banner_align");
    // Accepts -1 and 1; a value such as 0 or 2 leaves the alignment given to initWithData in
    // place.
    if (align.is_number_integer() && align.get<long long>() != 0 && std::abs(align.get<long long>()) <= 1)
        bannerAlign = align.get<int>();
}

void OrValoState::applyBanners(const json& banners) {
    // Data without a games array is ignored, which leaves the strip with the banners it had.
    if (banners.is_object() && Ids::field(banners, "games").is_array()) banner.setNext(banners);
}

void OrValoState::requestMoreApps() {
    std::string url = path.api("campaign/viewMoreapps") + Path::param("key", gameKey) +
                      Path::param("installed_games", installedText()) + "&age=" + std::to_string(age);
    OrValo::debug("[getMoreApps]:" + url);
    get(url, [this](const std::string& body) { onMoreApps(body); });
}

void OrValoState::onMoreApps(const std::string& body) {
    // Set before parsing, so even an unusable answer ends the asking. A failed request does not
    // get here and may be repeated after the timer.
    listState = 1;
    json answer = json::parse(body);
    const auto& games = Ids::field(answer, "games");
    // Thrown before anything is changed, so the old list and its impression text stay matched.
    if (!games.is_array()) throw std::runtime_error("OrValo.getMoreApps: " + body);
    impressionList = joinKeys(games, "campaign_id", "id_game", true);
    moreGames->newGamesListFromServer(answer);
}

void OrValoState::onCampaign(const std::string& body) {
    json answer = json::parse(body);
    if (!Ids::field(answer, "games").is_array()) throw std::runtime_error("OrValo.getCampaign: " + body);
    applyBanners(answer);
}

// The player leaves only through an opened link: with the grown-up gate on, the game is told, the
// store opens and the click is reported once a grown-up answered; a refused gate does none of it.
void OrValoState::moreAppsClick(const GameInfo& record) {
    // Copies the three values out of the record, since the gate may answer long after the click.
    // The game is told before the link opens, and openStoreLink does not ask again while a right
    // answer is being handled.
    auto leave = [this, url = record.market_url, campaign = record.campaign_id, game = record.id_game] {
        dispatch(OrValo::MOREAPPS_CLICKED);
        OrValo::openStoreLink(url);
        get(path.api("sendData/moreappsClick") + Path::param("id_campaign", std::to_string(campaign)) +
                Path::param("game_id", std::to_string(game)) + "&master_id=" + std::to_string(masterId) +
                Path::param("device_id", deviceId),
            nullptr);
    };
    if (isStoreLink(record.market_url))
        OrValo::afterGrownUp(leave);
    else
        leave();  // refused at once, as without the gate
}

void OrValoState::sendInterstitialImpression(const json& game) {
    std::string url = path.api("sendData/interstitialImpression") +
                      Path::param("id_campaign", Ids::asReceived(Ids::field(game, "campaign_id"))) +
                      "&master_id=" + std::to_string(masterId) +
                      Path::param("interstitial_creative_id", Ids::asReceived(Ids::field(game, "interstitial_creative_id"))) +
                      Path::param("game_id", Ids::asReceived(Ids::field(game, "game_id"))) + Path::param("key", gameKey) +
                      Path::param("device_id", deviceId) + "&age=" + std::to_string(age);
    OrValo::debug("[interstitials]:" + url);
    get(url, [this](const std::string& body) {
        json answer = json::parse(body);
        const auto& result = Ids::field(answer, "result");
        // Any other result keeps the present list of adverts.
        if (result.is_string() && result.get<std::string>() == "ok")
            interstitial->newGamesListFromServer(Ids::field(answer, "interstitials"), false);
    });
}

// As the more-games click: with the grown-up gate on, all of it waits for a right answer.
void OrValoState::interstitialClick(const json& game) {
    // `game` is captured by value because the advert list can be replaced while the gate is
    // asking.
    OrValo::afterGrownUp([this, game] { interstitialClickAnswered(game); });
}

void OrValoState::interstitialClickAnswered(const json& game) {
    dispatch(OrValo::INTERSTITIAL_CLICKED);
    const auto& market = Ids::field(game, "market_url");
    // Without a text link nothing opens, but the event and the report still go out.
    if (market.is_string()) OrValo::openStoreLink(market.get<std::string>());
    get(path.api("sendData/interstitialClick") + Path::param("id_campaign", Ids::asReceived(Ids::field(game, "campaign_id"))) +
            "&master_id=" + std::to_string(masterId) +
            Path::param("interstitial_creative_id", Ids::asReceived(Ids::field(game, "interstitial_creative_id"))) +
            Path::param("game_id", Ids::asReceived(Ids::field(game, "game_id"))) + Path::param("key", gameKey) +
            Path::param("device_id", deviceId),
        nullptr);
}

void OrValoState::onPackageRemoved(const std::string& packageName) {
    get(path.api("sendData/packageRemove") + Path::param("package_id", packageName), [this](const std::string& body) {
        json answer = json::parse(body);
        const auto& keys = Ids::field(answer, "keys");
        // Checked before the store is touched, so a malformed answer removes nothing.
        if (!keys.is_array()) throw std::runtime_error("OrValo.packageRemove: " + body);
        // Makes a waiting store at once; without it there is no list to take the keys from.
        StorageInstalledGames* store = installedStore();
        if (!store) return;
        for (const auto& key : keys)
            if (key.is_string()) store->installedGamesRemoveThis(key.get<std::string>());
    });
}

// ---- class-wide members ----

const OrValo::Dispatcher OrValo::DISPACHER{};

engine::EventDispatcher& OrValo::Dispatcher::target() const { return state().dispatcher; }

void OrValo::configure(const std::string& promoBaseUrl, const engine::Library* library) {
    // Every request address comes from this path, so it must be set before initWithData sends the
    // first one.
    state().path = Path(promoBaseUrl);
    state().library = library;
}

const engine::Library* OrValo::library() { return state().library; }

void OrValo::init(engine::Container& root, const std::string& gameKey, int bannerVersion, int bannerAlign) {
    auto& s = state();
    // Stores and sends nothing yet. The root must be owned by a shared_ptr, or the weak pointer
    // stays empty and there are no keys to hear and no stage for the gate.
    s.root = root.weak_from_this();
    s.initKey = gameKey;
    s.initBannerVersion = bannerVersion;
    s.initBannerAlign = bannerAlign;
}

void OrValo::initByEvent() {
    auto& s = state();
    // Later events are ignored, so they cannot put the values from init back over newer ones.
    if (s.startedByEvent) return;
    s.startedByEvent = true;
    s.initWithData(s.initKey, s.initBannerVersion, s.initBannerAlign);
}

void OrValo::initWithData(const std::string& gameKey, int bannerVersion, int bannerAlign) {
    // Does not mark startedByEvent: a later initByEvent still runs and replaces the key and banner
    // settings with those given to init.
    state().initWithData(gameKey, bannerVersion, bannerAlign);
}

void OrValo::showMoreGamesApp(engine::DisplayObject& clip) {
    auto& s = state();
    if (!s.initialised) return;
    // True when the wait ran out with no list. The throttle starts again first, so opening the
    // panel repeatedly sends one request a period, and the panel does not wait for the answer.
    if (s.listState == 0) {
        s.listState = -1;
        s.listTimer->reset();
        s.listTimer->start();
        s.requestMoreApps();
    }
    if (!s.moreGamesEnable) {
        log("more-games panel not opened, there is no list of games yet");
        return;
    }
    // Shows the list at hand; the impression sent next names the games of the latest answer.
    s.moreGames->show(clip);
    s.get(s.path.api("sendData/moreappsImpression") + Path::param("id_campaigns", s.impressionList) +
              "&master_id=" + std::to_string(s.masterId) + Path::param("device_id", s.deviceId),
          nullptr);
}

void OrValo::showInterstitialAds(engine::DisplayObject& clip, int delayMs) {
    auto& s = state();
    if (!s.initialised || !s.interstitial->DATA()) return;
    // Only an advert that is coming is announced and reported.
    if (!s.interstitial->show(clip, delayMs)) return;
    s.dispatch(INTERSTITIAL_DISPLAYED);
    // The game is read after show has succeeded, and a null here skips the report but not the
    // event.
    if (const json* game = s.interstitial->currentGame()) s.sendInterstitialImpression(*game);
}

void OrValo::show(const std::string& type, double x, double y, double width, double height, engine::Container& parent,
                  double containerX, double containerY, double containerWidth, double containerHeight, double thumbSize) {
    auto& s = state();
    // The old strip goes first. This hide also closes the more-games panel, which stays open when
    // no strip was shown.
    if (s.banner.shown()) hide();
    // The parent must be owned by a shared_ptr, or shared_from_this throws. The strip is given a
    // shared pointer, not a bare reference.
    auto host = std::static_pointer_cast<engine::Container>(parent.shared_from_this());
    s.banner.show({type, x, y, width, height, host, containerX, containerY, containerWidth, containerHeight, thumbSize},
                  [] { getCampaign(); });
}

bool OrValo::hide() {
    auto& s = state();
    // The panel does not exist before initWithData, while the strip is a plain member and needs no
    // test.
    if (s.moreGames) s.moreGames->hide();
    s.banner.hide();
    return false;
}

void OrValo::iconLoadedUpdBanner(Frame1& frame) { state().banner.iconLoaded(frame); }

BannerStrip& OrValo::banner() { return state().banner; }

std::string OrValo::pictureUrl(const std::string& uploadId) { return state().path.upload(uploadId); }

void OrValo::getCampaign() {
    auto& s = state();
    // Asking before the start would send an empty key, so the call is dropped and not queued.
    if (!s.initialised) return;
    std::string url = s.path.api("campaign/view") + Path::param("key", s.gameKey) +
                      Path::param("installed_games", s.installedText()) + "&age=" + std::to_string(s.age);
    debug("[getCampaign]:" + url);
    s.get(url, [&s](const std::string& body) { s.onCampaign(body); });
}

void OrValo::sendBannerImpression(const json& bannerData) {
    auto& s = state();
    if (!s.initialised) return;
    // Banner records name the game "game_id", whereas the more-games lists use "id_game"; mixing
    // them up would leave every entry out of the list.
    std::string list = joinKeys(Ids::field(bannerData, "games"), "campaign_id", "game_id", true);
    s.get(s.path.api("sendData/impression") + Path::param("id_campaigns", list) + "&master_id=" + std::to_string(s.masterId) +
              Path::param("device_id", s.deviceId),
          [](const std::string& body) { log("Impression: " + body); });
}

void OrValo::sendBannerGameImpression(const json& game) {
    auto& s = state();
    if (!s.initialised) return;
    // The same address as the report for a whole strip, but with a single id_campaign and its
    // game_id in place of the joined list.
    s.get(s.path.api("sendData/impression") + Path::param("id_campaign", wholeText(Ids::field(game, "campaign_id"))) +
              "&master_id=" + std::to_string(s.masterId) + Path::param("device_id", s.deviceId) +
              Path::param("game_id", wholeText(Ids::field(game, "game_id"))),
          nullptr);
}

void OrValo::sendBannerClick(const json& game) {
    auto& s = state();
    if (!s.initialised) return;
    // Form fields are plain text, so a missing number or id is sent as the word "null". The
    // campaign_id of the record travels as creative_id.
    s.post(s.path.api("sendData/click"), {{"id_game", wholeText(Ids::field(game, "game_id")).value_or("null")},
                                          {"device_id", s.deviceId.value_or("null")},
                                          {"creative_id", wholeText(Ids::field(game, "campaign_id")).value_or("null")},
                                          {"master_id", std::to_string(s.masterId)}});
}

bool OrValo::openStoreLink(const std::string& url) {
    // Three cases skip the question: the gate is off, a grown-up has just answered, or the link
    // will be refused anyway. Otherwise the result is that of putting the question, not of opening
    // the link.
    if (!privacy::PrivacySettings::INS().parentalGate || state().grownUpAnswered || !isStoreLink(url)) return openNow(url);
    return afterGrownUp([url] { openNow(url); });
}

bool OrValo::afterGrownUp(std::function<void()> then) {
    // Runs the work before returning, so callers must be ready for it to happen inside this call.
    if (!privacy::PrivacySettings::INS().parentalGate) {
        if (then) then();
        return true;
    }
    auto& s = state();
    auto root = s.root.lock();
    engine::Stage* stage = root ? root->stage() : nullptr;
    // The gate needs a stage to sit on and a library to be built from. Without them the work is
    // dropped and false returned, so the link stays shut.
    if (!stage || !s.library) {
        log("grown-up gate has no screen to ask on, nothing opened");
        return false;
    }
    // Made at the first question and kept, so the seed is read once and later sums carry on with
    // the same gate.
    if (!s.gate) s.gate = std::make_unique<ParentalGate>(*s.library, gateSeed());
    // One question at a time: the second piece of work is discarded, not lined up behind the
    // first.
    if (s.gate->isOpen()) {
        log("grown-up gate is already asking, nothing more opened");
        return false;
    }
    return s.gate->ask(*stage, [&s, then = std::move(then)](bool right) {
        // A wrong answer drops the work without any event, link or report.
        if (!right || !then) return;
        // Lets openStoreLink inside `then` go straight to openNow; otherwise it would put a second
        // question for the same click.
        s.grownUpAnswered = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }  // also when `then` raises
        } reset{s.grownUpAnswered};
        then();
    });
}

void OrValo::log(const std::string& text) { debug("[OrValo] " + text); }

void OrValo::debug(const std::string& line) {
    // Keeps just the latest line, so a reader sees the last thing logged by any part of the
    // client.
    state().testEventText = line;
    engine::Log::write(line);
}

void OrValo::setConsentSource(std::function<ConsentFacts()> source) {
    // An empty source restores the default, so `consent` can be called without a test. A new
    // source affects the device id at the next getAuth, but the age at the next initWithData.
    state().consent = source ? std::move(source) : std::function<ConsentFacts()>(ConsentFacts::fromGate);
}

engine::Container* OrValo::STAGE() {
    auto root = state().root.lock();
    // Gives the root passed to init, not the engine's stage. Null before init, after the root is
    // gone, or if it is no container.
    return root ? dynamic_cast<engine::Container*>(root.get()) : nullptr;
}
bool OrValo::moreGamesEnable() { return state().moreGamesEnable; }
int OrValo::age() { return state().age; }
const std::string& OrValo::testEventText() { return state().testEventText; }
const std::string& OrValo::gameKey() { return state().gameKey.empty() ? state().initKey : state().gameKey; }
int OrValo::masterId() { return state().masterId; }
std::optional<std::string> OrValo::deviceId() { return state().deviceId; }
bool OrValo::initialised() { return state().initialised; }
int OrValo::authState() { return state().authState; }
int OrValo::listState() { return state().listState; }
const std::string& OrValo::impressionList() { return state().impressionList; }
MoreGamesApp* OrValo::moreGames() { return state().moreGames.get(); }
ParentalGate* OrValo::parentalGate() { return state().gate.get(); }
InterstitialAds* OrValo::interstitialAds() { return state().interstitial.get(); }
// More than a getter: if the store is still waiting for its timer, this makes it now.
StorageInstalledGames* OrValo::installedGames() { return state().installedStore(); }
const json& OrValo::nextBannerData() { return state().banner.next(); }
int OrValo::bannerVersion() { return state().bannerVersion; }
int OrValo::bannerAlign() { return state().bannerAlign; }
const json& OrValo::authAnswer() { return state().lastAuth; }
bool OrValo::inBackground() { return state().background; }

}  // namespace game::orvalo
