/*
 * Runs the consent screens from one object per game context: the popup script that CtrlEU plays,
 * the scrollable privacy page, and the cookie bar. Each gets its data through its own
 * ConsentServer request, which is held while pending so that the destructor can close it, and
 * whose callback first checks that the object still lives. Frame ticks do the rest: they end the
 * wait for a script, repeat a failed page request and move the text during a drag. The page starts
 * loading in initialize, whereas popups need init and the bar needs EUzone.
 */
#include "game/privacy/PrivacyPolicy.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/services/Services.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/privacy/ConsentServer.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrefixedTextFile.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPageCleaner.h"
#include "game/privacy/PrivacySettings.h"

namespace game::privacy {

using engine::Event;
using engine::Log;

namespace {

struct PolicySlot {
    std::shared_ptr<PrivacyPolicy> instance;
};

// The privacy window's geometry as the art places it.
constexpr double kTextTop = -340;
constexpr double kThumbTop = -260;
constexpr double kThumbBottom = 295;
// Pages beyond this size are not shown (the cleaning and the layout would hold the frame).
constexpr size_t kMaxPageBytes = 1024 * 1024;

std::string describe(const std::string& url, const engine::HttpResponse& response) {
    return url + " (" + (response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error) + ")";
}

}  // namespace

// The first call in a context builds the window, later calls return the same one. On the plain
// path the slot is filled before initialize runs, so a nested call would find this object and not
// build a second.
PrivacyPolicy& PrivacyPolicy::INS() {
    auto& slot = GameContext::current().single<PolicySlot>();
    if (!slot.instance) {
        const auto* library = PrivacySettings::INS().library;
        if (library && library->has("McPolicy")) slot.instance = library->create<PrivacyPolicy>("McPolicy");
        if (!slot.instance) {
            slot.instance = std::make_shared<PrivacyPolicy>();
            slot.instance->initialize();
        }
    }
    return *slot.instance;
}

PrivacyPolicy::PrivacyPolicy() = default;

// Closes what is still pending, then takes the release listener off the stage, which can outlive
// this window.
PrivacyPolicy::~PrivacyPolicy() {
    for (auto* request : {&popupRequest_, &pageRequest_, &cookieRequest_})
        if (*request) (*request)->close();
    disposeScrolling();
}

void PrivacyPolicy::initialize() {
    stop();
    setName("privacyPolicy");
    txt_ = getChild<engine::TextField>("txt");
    btnScroll_ = getChildByName("btnScroll");
    btnClose_ = getChildByName("btnClose");
    if (!txt_ || !btnScroll_ || !btnClose_) buildPlainWindow();
    if (auto mask = getChildByName("txtMask")) txt_->setMask(mask);  // the authored frame's; the plain window has none
    bar_ = PrivacyBottomBar::create();
    retryLoop_ = true;
    addEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onRetryTick);
    // The resting position, read before showText moves the field. It is the highest y that
    // scrolling allows, with the start of the page in view.
    txtYs_ = txt_->y();
    auto cached = Platform::installed()
                      ? PrefixedTextFile::read(Platform::services().folders(), engine::Folder::App, CACHE_FILE)
                      : std::optional<std::string>();
    // A cached text was saved after cleaning, so it is shown as it is. Without one, or without a
    // platform, the connect message appears, and that message is what keeps onRetryTick asking for
    // the page.
    showText(cached, false);
    requestPage();
}

// The window without its art (no library): the three named children in plain shapes.
void PrivacyPolicy::buildPlainWindow() {
    removeChildren();
    auto back = std::make_shared<engine::Shape>();
    back->graphics().beginFill(0xFFF4F8);
    back->graphics().drawRect(-480, -370, 960, 740);
    addChild(back);
    txt_ = std::make_shared<engine::TextField>();
    txt_->setName("txt");
    txt_->setPosition(-440, kTextTop);
    txt_->setWidth(840);
    txt_->setWordWrap(true);
    txt_->setMultiline(true);
    addChild(txt_);
    for (const char* name : {"btnScroll", "btnClose"}) {
        auto part = std::make_shared<engine::Clip>();
        part->setName(name);
        part->graphics().beginFill(0xC9A7E8);
        part->graphics().drawCircle(0, 0, 40);
        addChild(part);
    }
    btnScroll_ = getChildByName("btnScroll");
    btnScroll_->setX(440);
    btnClose_ = getChildByName("btnClose");
    btnClose_->setPosition(440, -330);
}

// ---- The popup script.

void PrivacyPolicy::init(engine::Container& root, double stageWidth, double stageHeight) {
    // The controller is built once; a later init only gives it the current popup size, parent,
    // scale and position.
    if (!ctrl_) {
        CtrlEU::Setup setup;
        setup.library = PrivacySettings::INS().library;
        if (Platform::installed()) {
            setup.store = &Platform::services().storage().store(CtrlEU::SAVE_NAME);
            setup.device = &Platform::services().device();
        }
        setup.loadPrev = DEBUG_POPUP_ALWAYS_ASK_AGE != 1;
        setup.consentBaseUrl = ConsentServer::INS().baseUrl();
        ctrl_ = CtrlEU::create(setup);
        // Looks up the window's own callback when the forms close, so it may be set or replaced
        // after init.
        ctrl_->allFormsClosedFun = [this] {
            if (allFormsClosedFun) allFormsClosedFun();
        };
        ctrl_->showPrivacy = [this](engine::DisplayObject& anchor) { show(anchor); };
        ctrl_->sendReport = [](const std::string& url, CtrlEU::ReportDone done) {
            ConsentServer::INS().get(url, [url, done](const engine::HttpResponse& response) {
                if (!response.ok) Log::write("[PrivacyPolicy] report not received: " + describe(url, response));
                if (done) done(response.ok);
            });
        };
    }
    ctrl_->popupSize = popupSize;
    root.addChild(ctrl_);
    // Both axes follow the height, so the popups keep their proportions: a stage 1536 high gives
    // scale 2. The height must not be zero, since the aspect ratio divides by it.
    ctrl_->setScaleX(stageHeight / 768);
    ctrl_->setScaleY(stageHeight / 768);
    ctrl_->setPosition(stageWidth / 2, stageHeight / 2);
    ctrl_->aspectStageWH = stageWidth / stageHeight;
    // With the agreement already given, the default settings are parsed and no script is
    // requested. The consent button's value is read after that parse, so it reflects what the
    // settings put there.
    Value agree = getGlobalValue("int_agree");
    if (!agree.isNull() && agree.number() == 1) {
        Log::write("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:");
        ctrl_->parse(ctrl_->defaultSettingsData);
        setConsentButtonFrom(getGlobalValue("int_btn_consent"));
        return;
    }
    loadPopupData();
}

// Starts the wait before asking, so that an answer delivered at once is handled like a late one:
// the next tick sees scriptTaken_ and removes itself. An unreadable test file becomes an empty
// body, which is refused, and the wait then runs to the default script.
void PrivacyPolicy::loadPopupData() {
    waitCount_ = 0;
    waiting_ = true;
    addEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onWaitTick);
    if (const std::string& file = PrivacySettings::INS().popupScriptFile; !file.empty()) {
        // A test run's script stands in for the consent server's answer.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Log::write("[PrivacyPolicy] popup script from " + file + (in ? "" : ": cannot read it"));
        engine::HttpResponse answer;
        answer.ok = true;
        answer.body = in ? text.str() : "";
        onPopupData(answer);
        return;
    }
    const ConsentServer& server = ConsentServer::INS();
    std::string url = server.popupScriptUrl(platform_.applicationID(), platform_.platformOS());
    // Expires together with this object. The callback tests it before touching a member, because
    // an answer may come after the window is destroyed.
    std::weak_ptr<char> alive = life_;
    auto request = server.get(url, [this, alive, url](const engine::HttpResponse& response) {
        if (alive.expired()) return;
        popupRequest_.reset();
        if (!response.ok) {
            Log::write("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + describe(url, response));
            if (scriptTaken_) return;  // the wait is over: the default script is already in
            // A failed request does not sit out the rest of the wait: the default script goes in
            // now, and the next tick ends the wait.
            loadDefaultGlobVar();
            if (getGlobalValue("int_agree").isNull()) makeCallbackToServer(false);
            return;
        }
        onPopupData(response);
    });
    // If the callback already ran inside get, it has reset popupRequest_, and storing the finished
    // request here would undo that.
    if (request && request->pending()) popupRequest_ = request;
}

void PrivacyPolicy::onPopupData(const engine::HttpResponse& response) {
    if (scriptTaken_) {
        Log::write("[PrivacyPolicy] popup script arrived after the default script; ignored");
        return;
    }
    std::string text = DEBUG_POPUPS_DATA ? *DEBUG_POPUPS_DATA : response.body;
    std::string why = whyNotScript(text);
    if (!why.empty()) {
        // Counts as no script: the wait runs on to the default script.
        Log::write("[PrivacyPolicy] the consent server's answer is no popup script (" + why + "); waiting for the default");
        return;
    }
    // The hook runs before the parse, so its code still sees the values from before the script.
    if (severStringLoaded) severStringLoaded();
    scriptTaken_ = true;
    ctrl_->parse(text);
}

void PrivacyPolicy::onWaitTick(Event&) {
    ++waitCount_;
    // The default goes in on the first tick past the limit: a limit of 3 would give up on the
    // fourth tick.
    if (scriptTaken_ || waitCount_ > POPUP_REQUST_DELAY) {
        if (!scriptTaken_) {
            Log::write("[PrivacyPolicy] no popup script from the consent server within " +
                       std::to_string(POPUP_REQUST_DELAY) + " ticks");
            // Should an answer still be delivered after this, scriptTaken_, set by
            // loadDefaultGlobVar, makes both callback branches drop it.
            if (popupRequest_) popupRequest_->close();
            popupRequest_.reset();
            loadDefaultGlobVar();
        }
        waiting_ = false;
        removeEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onWaitTick);
    }
}

void PrivacyPolicy::loadDefaultGlobVar() {
    if (defaultApplied_ || !ctrl_) return;
    // Both flags are set before the parse, so anything it triggers already finds the wait over and
    // cannot apply the default a second time.
    defaultApplied_ = scriptTaken_ = true;
    Log::write("[PrivacyPolicy] loadDefaultGlobVar()");
    ctrl_->parse(DEFAULT_SCRIPT);
    setConsentButtonFrom(getGlobalValue("int_agree"));
}

void PrivacyPolicy::setConsentButtonFrom(const Value& value) {
    // The value is used as the horizontal scale: 1 gives full width, while 0 or a null value
    // flattens the button until it is invisible.
    if (auto button = btnMainConsent()) button->setScaleX(!value.isNull() && value.number() != 0 ? value.number() : 0);
}

// Gives a null value until init has made the controller, so callers test isNull before reading a
// number.
Value PrivacyPolicy::getGlobalValue(const std::string& name) const { return ctrl_ ? ctrl_->getVal(name) : Value(); }

void PrivacyPolicy::setGlobalValue(const std::string& name, const Value& value) {
    if (ctrl_) ctrl_->setVal(name, value);
}

void PrivacyPolicy::makeCallbackToServer(bool checkCallBackVar) {
    if (ctrl_) ctrl_->makeCallbackToServer(checkCallBackVar);
}

std::shared_ptr<engine::DisplayObject> PrivacyPolicy::btnMainPrivacy() const {
    return ctrl_ ? ctrl_->btnMainPrivacy : nullptr;
}

std::shared_ptr<engine::DisplayObject> PrivacyPolicy::btnMainConsent() const {
    return ctrl_ ? ctrl_->btnMainConsent : nullptr;
}

// Returns the reason for refusal, or an empty string for an acceptable script. A text of blanks
// alone passes the HTML test, as it has no first character, and is refused by the keyword test.
std::string PrivacyPolicy::whyNotScript(const std::string& text) {
    if (text.empty()) return "empty answer";
    if (text.size() > CtrlEU::MAX_SCRIPT_BYTES) return std::to_string(text.size()) + " bytes, too big";
    if (!engine::Utf8::isValid(text)) return "not UTF-8";
    size_t first = text.find_first_not_of(" \t\r\n");
    // Catches a web page sent with a success status: "  <html>" is refused for its first character
    // after the blanks.
    if (first != std::string::npos && text[first] == '<') return "an HTML page";
    if (text.find("popup_group") == std::string::npos && text.find("onStart") == std::string::npos)
        return "neither popups nor start commands";
    return "";
}

// ---- The privacy page.

void PrivacyPolicy::requestPage() {
    const ConsentServer& server = ConsentServer::INS();
    std::string url = server.privacyPageUrl();
    std::weak_ptr<char> alive = life_;
    auto request = server.get(url, [this, alive, url](const engine::HttpResponse& response) {
        if (alive.expired()) return;
        pageRequest_.reset();
        if (!response.ok) {
            Log::write("[errorPrivacyLoad]:" + describe(url, response));
            return;
        }
        // Any delivered page ends the retries, even one too big or too short to show, so it is not
        // fetched over and over. A failed request returns above and leaves them running.
        disposeLoading();
        if (response.body.size() > kMaxPageBytes) {
            Log::write("[PrivacyPolicy] privacy page too big (" + std::to_string(response.body.size()) + " bytes)");
            showText(std::nullopt, true);
            return;
        }
        showText(response.body, true);
    });
    if (request && request->pending()) pageRequest_ = request;
}

void PrivacyPolicy::onRetryTick(Event&) {
    // Retrying also stops once the clip passed to EUzone has moved to another frame. The check
    // below is needed because this line may just have ended the loop.
    if (auto anchor = barAnchor_.lock(); anchor && anchor->currentFrame() != barAnchorFrame_) disposeLoading();
    if (!retryLoop_) return;
    // A usable text on screen, cached or fresh, means there is nothing to retry.
    if (txt_->text() != TXT_PLEASE_CONNECT || callTryCount_ >= CALL_TRY_MAX) return;
    // Counts frame ticks. An attempt is used up even when a request is still out, in which case no
    // second one is sent.
    if (--callTryCountdown_ > 0) return;
    callTryCountdown_ = CALL_TRY_EVERY_SEC;
    ++callTryCount_;
    if (!pageRequest_) requestPage();
}

void PrivacyPolicy::disposeLoading() {
    if (!retryLoop_) return;
    retryLoop_ = false;
    removeEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onRetryTick);
}

std::string PrivacyPolicy::cleanPage(std::string text) { return PrivacyPageCleaner::clean(text); }

void PrivacyPolicy::showText(const std::optional<std::string>& text, bool fromHtml) {
    // Validity is tested before the length, which counts characters and not bytes. A missing or
    // empty text is not logged below, since that is the normal state before the first download.
    bool usable = text && engine::Utf8::isValid(*text) && engine::Utf8::length(*text) >= MIN_TEXT_LEN;
    if (text && !text->empty() && !usable)
        Log::write("[PrivacyPolicy] privacy text unusable (" +
                   std::string(engine::Utf8::isValid(*text) ? "shorter than 3000 characters" : "not UTF-8") + ")");
    if (!usable) {
        txt_->setHeight(100);
        engine::TextFormat format = txt_->defaultTextFormat();
        format.size = 35;
        txt_->setDefaultTextFormat(format);
        txt_->setStyleSheet(nullptr);
        // onRetryTick compares the field with exactly this text, so any change to how it is set
        // can stop the retries.
        txt_->setText(TXT_PLEASE_CONNECT);
        txt_->setY(txtYm_);
        placeThumb();
        return;
    }
    txt_->setY(kTextTop);
    placeThumb();
    // Ample room while the text is laid out; the real height is set below from the measured text.
    txt_->setHeight(15000);
    std::string html = fromHtml ? PrivacyPageCleaner::clean(*text) : *text;
    auto sheet = std::make_shared<engine::StyleSheet>();
    sheet->setStyle("a", {{"font-weight", "bold"}, {"color", LINK_COLOR}});
    txt_->setStyleSheet(sheet);
    txt_->setHtmlText(html);
    // Stores the field's cleaned HTML and not the page as received, so the next start can show it
    // without the cleaning passes.
    if (Platform::installed() &&
        !PrefixedTextFile::write(Platform::services().folders(), engine::Folder::App, CACHE_FILE, txt_->htmlText()))
        Log::write("[PrivacyPolicy] privacy text not cached (too long or not writable)");
    double height = txt_->textHeight() + 100;
    txt_->setHeight(height);
    // The lowest y for scrolling, where the field's lower edge stands at 400. A text 2900 high
    // gives a field of 3000 and a limit of -2600. It must be worked out after the text is set.
    txtYm_ = 400 - height;
}

void PrivacyPolicy::placeThumb() {
    double span = txtYm_ - txtYs_;
    // Share of the way scrolled, 0 at the top. With limits -340 and -2600, a text at -1470 gives
    // 0.5, and the thumb goes to -260 + 555 * 0.5 = 17.5. Equal limits leave the thumb at the top.
    double ratio = span == 0 ? 0 : (txt_->y() - txtYs_) / span;
    btnScroll_->setY(kThumbTop + (kThumbBottom - kThumbTop) * ratio);
}

// ---- The window.

void PrivacyPolicy::show(engine::DisplayObject& anchor) {
    engine::Stage* stage = anchor.stage();
    if (!stage) return;
    // Showing an open window again must not add the listeners twice. The stage is remembered
    // because its listener has to be removed from that same stage.
    if (!scrolling_) {
        scrolling_ = true;
        scrollStage_ = stage;
        addEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onScrollTick);
        addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &PrivacyPolicy::onWindowDown);
        // Listens on the stage so that a drag also ends when the pointer is released outside the
        // window.
        stage->addEventListener(engine::PointerEvent::MOUSE_UP, this, &PrivacyPolicy::onStageUp);
    }
    stage->addChild(shared_from_this());
    setPosition(stage->stageWidth() / 2.0, stage->stageHeight() / 2.0);
    setScale(stage->stageHeight() / 768.0);
    engine::Trace::emit("privacy", {{"action", "show"}, {"textY", txt_->y()}});
}

void PrivacyPolicy::hide() {
    if (!shown()) return;
    disposeScrolling();
    removeFromParent();
    engine::Trace::emit("privacy", {{"action", "hide"}});
}

void PrivacyPolicy::disposeScrolling() {
    if (!scrolling_) return;
    scrolling_ = false;
    // Otherwise a window closed during a drag would go on dragging when shown again.
    dragging_ = false;
    removeEventListener(Event::ENTER_FRAME, this, &PrivacyPolicy::onScrollTick);
    removeEventListener(engine::PointerEvent::MOUSE_DOWN, this, &PrivacyPolicy::onWindowDown);
    if (scrollStage_) scrollStage_->removeEventListener(engine::PointerEvent::MOUSE_UP, this, &PrivacyPolicy::onStageUp);
    scrollStage_ = nullptr;
}

void PrivacyPolicy::onWindowDown(Event& e) {
    e.stopPropagation();
    auto& pointer = static_cast<engine::PointerEvent&>(e);
    // The first onScrollTick measures its movement from here.
    lastY_ = pointer.stageY;
    auto* target = dynamic_cast<engine::DisplayObject*>(e.target());
    // The press may land on something inside the close button, so the walk goes up through the
    // parents until it meets the button or this window.
    for (auto* o = target; o && o != this; o = o->parent())
        if (o == btnClose_.get()) {
            hide();
            return;
        }
    // Every other press, the scroll button's included, drags the text itself; the thumb only
    // follows.
    dragging_ = true;
}

void PrivacyPolicy::onStageUp(Event&) {
    if (dragging_) engine::Trace::emit("privacy", {{"action", "scroll"}, {"textY", txt_->y()}});
    dragging_ = false;
}

void PrivacyPolicy::onScrollTick(Event&) {
    if (!dragging_ || !scrollStage_) return;
    double y = scrollStage_->mouseY();
    // Turns stage pixels into window units: 30 pixels at scale 1.5 move the text by 20.
    double moved = (y - lastY_) / (scaleY() == 0 ? 1 : scaleY());
    lastY_ = y;
    // Keeps y between txtYm_ and txtYs_. Should the limits ever be reversed, the one applied last,
    // txtYm_, wins.
    double top = std::min(txt_->y() + moved, txtYs_);
    txt_->setY(std::max(top, txtYm_));
    placeThumb();
}

// ---- The cookie bar.

void PrivacyPolicy::EUzone(engine::Clip& root, int barHeight) {
    root_ = &root;
    // Set before the request, since onCookieAnswer shows the bar only while it is true.
    show_EUbar = true;
    if (barHeight != 0) barHeight_ = barHeight;
    // Held weakly, so watching the clip's frame in onRetryTick does not keep it alive. The clip
    // must already be owned by a shared pointer for shared_from_this to work.
    barAnchor_ = std::static_pointer_cast<engine::Clip>(root.shared_from_this());
    barAnchorFrame_ = root.currentFrame();
    const ConsentServer& server = ConsentServer::INS();
    std::string url = server.cookieCheckUrl();
    std::weak_ptr<char> alive = life_;
    auto request = server.get(url, [this, alive, url](const engine::HttpResponse& response) {
        if (alive.expired()) return;
        cookieRequest_.reset();
        if (!response.ok) {
            Log::write("[errorPrivacyEUzone]:" + describe(url, response));
            return;
        }
        onCookieAnswer(response);
    });
    if (request && request->pending()) cookieRequest_ = request;
}

void PrivacyPolicy::onCookieAnswer(const engine::HttpResponse& response) {
    auto agreed = Platform::installed()
                      ? PrefixedTextFile::read(Platform::services().folders(), engine::Folder::App, AGREE_FILE)
                      : std::optional<std::string>();
    // The "1" is what saveAgree writes. A nonzero DEBUG shows the bar despite it, and despite a
    // refusal in the answer.
    if (agreed && *agreed == "1" && DEBUG == 0) return;
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object and
    // ends here.
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) return;
    // A missing key or one that is not a string reads as empty, and the bar then keeps the notice
    // and link text it has.
    auto text = [&](const char* key) {
        auto it = answer.find(key);
        return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto ans = answer.find("ans");
    // Only a boolean false holds the bar back; a missing "ans" or the string "false" does not.
    bool saysNo = ans != answer.end() && ans->is_boolean() && !ans->get<bool>();
    if (saysNo && DEBUG == 0) return;
    if (!show_EUbar || !root_) return;
    std::string button = text("okay_button_msg");
    bar_->show(*root_, barHeight_, text("text_msg"), text("learn_more_msg"), text("learn_more_link"),
               button.empty() ? "Okay" : button);
}

void PrivacyPolicy::hideBar() {
    // Also stops an answer still on its way from bringing the bar back after the player has
    // pressed OK.
    show_EUbar = false;
    if (bar_) bar_->removeFromParent();
}

void PrivacyPolicy::saveAgree() {
    // The result is not reported. Without a platform nothing is stored, so a later run can show
    // the bar again.
    if (Platform::installed()) PrefixedTextFile::write(Platform::services().folders(), engine::Folder::App, AGREE_FILE, "1");
}

}  // namespace game::privacy
