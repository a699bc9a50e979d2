/*
 * Holds back the start until the advertising identifier is known or given up, then runs the
 * consent loader and publishes the result. Control passes from the AdId event to a flag, from the
 * frame tick that sees the flag to initRoot(), and from there to hndFormsClosed(), called by the
 * loader or at once when an agreement is stored. The gate lives in a slot of the current game
 * context, so init() has to come before instance(). Consent values stay in PrivacyPolicy; the gate
 * itself keeps only the identifier, its tracking flag and the interest-based result.
 */
#include "game/app/BootUp.h"

#include <stdexcept>

#include "engine/display/Clip.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/privacy/AdId.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"

namespace game {

using engine::Log;
using privacy::AdId;
using privacy::PrivacyPolicy;

// Defined here and private to the class, so other code cannot make one, although the constructor
// has to be public for std::make_shared.
struct BootUp::Token {};

namespace {

// Ticks to wait for the advertising id before starting without one (about four seconds).
constexpr int kIdWaitTicks = 120;

// The game context's gate.
struct BootUpSlot {
    std::shared_ptr<BootUp> gate;
};

// Uses find() rather than single(), so asking whether a gate exists does not create the slot.
BootUpSlot* slot() { return GameContext::current().find<BootUpSlot>(); }

// The first ten consent values, in the order of the log block.
constexpr const char* kLogNames[] = {"int_iba",   "int_age",      "str_country",        "int_agree",
                                     "int_coppa", "int_coppa_eu", "int_parental_check", "int_callback",
                                     "int_btn_consent", "str_content_rating"};

privacy::Value value(const char* name) { return PrivacyPolicy::INS().getGlobalValue(name); }

// An unset value counts as zero, so a missing answer reads as "no".
bool nonZero(const char* name) {
    privacy::Value v = value(name);
    return !v.isNull() && v.number() != 0;
}

}  // namespace

std::shared_ptr<BootUp> BootUp::init() {
    static const Token token;
    auto& s = GameContext::current().single<BootUpSlot>();
    if (!s.gate) s.gate = std::make_shared<BootUp>(&token);
    return s.gate;
}

BootUp& BootUp::instance() {
    BootUpSlot* s = slot();
    if (!s || !s->gate) throw std::logic_error("Call init method first");
    return *s->gate;
}

bool BootUp::exists() {
    BootUpSlot* s = slot();
    return s && s->gate;
}

BootUp::BootUp(const Token* token) {
    if (token == nullptr) throw std::logic_error("Instantiate with init() first");
    setName("bootUp");
    // Listening starts before AdId::init(), so an identifier reported during that call is not
    // missed.
    AdId::dispatcher().addEventListener(AdId::IDFA_RECEIVED, this, &BootUp::onIdfaReceived);
    addEventListener(engine::Event::ENTER_FRAME, this, &BootUp::onTick);
    AdId::init();
}

// Without this a late identifier event could reach a gate that is already destroyed.
BootUp::~BootUp() { AdId::forgetListener(this); }

// Only stores the answer; the next tick sees idReceived_ and carries on with the start.
void BootUp::onIdfaReceived(engine::Event&) {
    AdId& adId = AdId::instance();
    Log::write(adId.id() ? *adId.id() : "null");
    Log::write(adId.trackingEnabled() ? "true" : "false");
    advertiserId_ = adId.id();
    trackingEnabled_ = adId.trackingEnabled();
    idReceived_ = true;
}

void BootUp::onTick(engine::Event&) {
    if (!idReceived_) {
        // A device that never answers must not hold the start for ever.
        if (++waitTicks_ > kIdWaitTicks) AdId::instance().giveUp();
        return;
    }
    // Taken off first, so initRoot() runs once.
    removeEventListener(engine::Event::ENTER_FRAME, this, &BootUp::onTick);
    initRoot();
}

void BootUp::initRoot() {
    Log::write("initRoot");
    PrivacyPolicy& loader = PrivacyPolicy::INS();
    // Both callbacks are in place before loader.init() and capture this, so the gate must outlive
    // their use.
    loader.severStringLoaded = [this] { hndSeverStringLoaded(); };
    loader.allFormsClosedFun = [this] { hndFormsClosed(); };
    loader.btnConfigMagnetCorner = true;
    loader.popupSize = 1.19;
    loader.btnConfigSize = 0.75;
    loader.btnConfigBorder = -12;
    // Without a parent there is nowhere to put popups and the loader is not started, but a stored
    // agreement below still completes the gate.
    if (parent()) loader.init(*parent(), STAGE_WIDTH, STAGE_HEIGHT);
    loader.show_EUbar = false;
    privacy::Value agree = loader.getGlobalValue("int_agree");
    Log::write("\t\t\t[int_agree]:" + agree.text());
    if (!agree.isNull()) hndFormsClosed();
    writeLogBlock();
}

void BootUp::hndSeverStringLoaded() {
    Log::write(" -------[SEVER_STRING_LOADED]:!!!!");
    // The preloader bar is the root scene's; the consent gate also runs under a bare root.
    if (parent())
        if (auto bar = parent()->getChildByName("bar_content")) bar->setVisible(false);
}

void BootUp::hndFormsClosed() {
    // As above: only under the root scene is there a preloader bar.
    if (bootUpStarted_ && parent())
        if (auto bar = parent()->getChild<engine::Clip>("bar_content")) {
            bar->setVisible(true);
            bar->gotoAndStop(1);
        }
    bootUpStarted_ = false;
    PrivacyPolicy& loader = PrivacyPolicy::INS();
    Log::write("checking value of iba before check : " + loader.getGlobalValue("int_iba").text());
    // True here means tracking is limited, so a stored int_iba of 1 is overwritten with 0 before
    // it is read below, and IBA_ becomes false.
    if (AdId::exists() && AdId::instance().trackingEnabled()) {
        Log::write("force int_iba to 0 values because trackingEnable is false in BootUp");
        loader.setGlobalValue("int_iba", 0);
    }
    privacy::Value iba = loader.getGlobalValue("int_iba");
    // Only exactly 1 allows it; an unset value or any other number does not.
    IBA_ = !iba.isNull() && iba.number() == 1;
    loader.makeCallbackToServer();
    engine::Event acquired(CONSENT_ACQUIRE);
    // Listeners run inside this call: IBA_ is already settled, but on the first close isInit()
    // still answers false to them.
    dispatchEvent(acquired);
    isInit_ = true;
    Log::write(" +++[CONSENT_ACQUIRE]:!!!!");
    writeLogBlock();
}

void BootUp::writeLogBlock() const {
    Log::write("======================================================");
    for (const char* name : kLogNames) Log::write(std::string(name) + ": " + value(name).text());
}

// With child safety on, a player whose age is not stored is treated as a child: isIBA() turns
// false and isCoppa() true, whatever the stored flags say.
bool BootUp::childSafeUnknownAge() const {
    return privacy::PrivacySettings::INS().childSafe && value("int_age").isNull();
}

bool BootUp::isIBA() const { return IBA_ && !childSafeUnknownAge(); }

bool BootUp::isCoppa() const { return nonZero("int_coppa") || childSafeUnknownAge(); }

bool BootUp::isCoppaEU() const { return nonZero("int_coppa_eu"); }

std::optional<std::string> BootUp::advertiserId() const {
    if (privacy::PrivacySettings::INS().childSafe && isCoppa()) return std::nullopt;
    return advertiserId_;
}

std::string BootUp::getContentRating() const {
    privacy::Value rating = value("str_content_rating");
    return rating.isNull() ? "" : rating.text();
}

void BootUp::addConfigBtn(engine::Container& host) { privacy::BtnConfig::addTo(host); }

}  // namespace game
