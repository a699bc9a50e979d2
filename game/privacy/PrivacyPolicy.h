#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/services/HttpRequest.h"
#include "game/privacy/PlatformPrivacy.h"
#include "game/privacy/Value.h"

namespace game::privacy {

class CtrlEU;
class PrivacyBottomBar;

// The consent package's entry point and the privacy text window (the symbol McPolicy, whose
// children are `txt`, `btnScroll` and `btnClose`). It creates the popup controller and feeds it
// the consent server's script, the stored one once the player agreed, or the built-in default
// when the server cannot be reached in time; it fetches, cleans, caches and shows the privacy
// page; it gives the game typed access to the consent values.
class PrivacyPolicy : public engine::Clip {
public:
    static constexpr const char* TXT_PLEASE_CONNECT = "Please connect to Internet to read our Privacy Rules";
    static constexpr const char* DIRECTORY = "privacyPolicyKestrane";
    static constexpr const char* CACHE_FILE = "privacyPolicyKestrane/privacypolicy.ptx";
    static constexpr const char* AGREE_FILE = "privacyPolicyKestrane/agree.ptx";
    static constexpr const char* LINK_COLOR = "#FF9715";
    static constexpr int MIN_TEXT_LEN = 3000;
    static constexpr int CALL_TRY_EVERY_SEC = 240;  // frame ticks between two retries
    static constexpr int CALL_TRY_MAX = 5;
    static constexpr int POPUP_REQUST_DELAY = 150;  // frame ticks to wait for the script
    // The script used when the consent server cannot be reached.
    static constexpr const char* DEFAULT_SCRIPT =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'";

    // The loader of the current game context, made on first use.
    static PrivacyPolicy& INS();

    PrivacyPolicy();
    ~PrivacyPolicy() override;
    void initialize() override;

    // Settings, set before init.
    double popupSize = 1;
    std::function<void()> allFormsClosedFun;
    std::function<void()> severStringLoaded;
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    int btnConfigBorder = 5;
    bool show_EUbar = false;
    int DEBUG = 0;
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;
    // When set, replaces the text of the consent server's answer.
    std::optional<std::string> DEBUG_POPUPS_DATA;

    // Creates and places the popup controller over the root scene and starts loading its script.
    void init(engine::Container& root, double stageWidth, double stageHeight);
    // The controller's values (null while there is none, or when unset).
    Value getGlobalValue(const std::string& name) const;
    void setGlobalValue(const std::string& name, const Value& value);
    void makeCallbackToServer(bool checkCallBackVar = true);
    std::shared_ptr<engine::DisplayObject> btnMainPrivacy() const;
    std::shared_ptr<engine::DisplayObject> btnMainConsent() const;
    CtrlEU* controller() const { return ctrl_.get(); }

    // The privacy text window over everything on the stage of `anchor`.
    void show(engine::DisplayObject& anchor);
    void hide();
    void disposeScrolling();
    // Stops the retries of the privacy page.
    void disposeLoading();
    bool shown() const { return parent() != nullptr; }

    // The cookie bar: checks with the consent server whether to show it on `root`.
    void EUzone(engine::Clip& root, int barHeight = 0);
    void hideBar();
    void saveAgree();
    PrivacyBottomBar* bar() const { return bar_.get(); }

    // The privacy page as the window shows it: 500 passes of blank and break removal, then the
    // part from "<body>" to "</body>".
    static std::string cleanPage(std::string text);
    // Why an answer of the consent server is taken for no popup script ("" when it is one).
    static std::string whyNotScript(const std::string& text);
    // Shows a privacy text (none: missing); a text from HTML is cleaned and cached first.
    void showText(const std::optional<std::string>& text, bool fromHtml);
    engine::TextField* field() const { return txt_.get(); }
    double textTop() const { return txtYs_; }
    double textLowest() const { return txtYm_; }
    int retriesMade() const { return callTryCount_; }

private:
    void buildPlainWindow();
    void requestPage();
    void onRetryTick(engine::Event&);
    void loadPopupData();
    void onWaitTick(engine::Event&);
    void onPopupData(const engine::HttpResponse& response);
    void loadDefaultGlobVar();
    void setConsentButtonFrom(const Value& value);
    void placeThumb();
    void onWindowDown(engine::Event&);
    void onStageUp(engine::Event&);
    void onScrollTick(engine::Event&);
    void onCookieAnswer(const engine::HttpResponse& response);

    std::shared_ptr<CtrlEU> ctrl_;
    std::shared_ptr<PrivacyBottomBar> bar_;
    PlatformPrivacy platform_;
    engine::Container* root_ = nullptr;
    std::shared_ptr<engine::TextField> txt_;
    std::shared_ptr<engine::DisplayObject> btnScroll_;
    std::shared_ptr<engine::DisplayObject> btnClose_;
    double txtYs_ = 0;
    double txtYm_ = 0;
    bool dragging_ = false;
    double lastY_ = 0;
    int callTryCountdown_ = CALL_TRY_EVERY_SEC;
    int callTryCount_ = 0;
    bool retryLoop_ = false;
    int waitCount_ = 0;
    bool waiting_ = false;
    bool scriptTaken_ = false;
    bool defaultApplied_ = false;
    std::shared_ptr<engine::HttpRequest> popupRequest_;
    std::shared_ptr<engine::HttpRequest> pageRequest_;
    std::shared_ptr<engine::HttpRequest> cookieRequest_;
    std::weak_ptr<engine::Clip> barAnchor_;
    int barAnchorFrame_ = 0;
    int barHeight_ = 150;
    bool scrolling_ = false;
    engine::Stage* scrollStage_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>();  // expires with the object
};

}  // namespace game::privacy
