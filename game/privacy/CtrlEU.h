#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/services/Device.h"
#include "game/privacy/IScriptable.h"
#include "game/privacy/Value.h"

namespace engine {
class Library;
class KeyValueStore;
}  // namespace engine

namespace game::privacy {

class OrvPopup;
class OrvEf;
class IPopupEnterFramable;

// The popup controller: parses a popup script from the consent server, builds its popups from
// the element classes, keeps the typed global values (the consent flags live there), saves them in
// the store "orvEU", and runs the script's commands. It is a scene object that the consent loader
// places at the stage centre; element coordinates count from there.
class CtrlEU : public engine::Container, public IScriptable {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // What the controller is made with: the symbols of the popups, where the values persist, the
    // device facts (screen size, year, random source) and the consent server's base URL.
    struct Setup {
        const engine::Library* library = nullptr;
        engine::KeyValueStore* store = nullptr;  // the store "orvEU"; none: values only in memory
        engine::Device* device = nullptr;        // none: a default device (1280 x 768, the clock's year)
        bool loadPrev = true;                    // read the stored script and values at creation
        std::string consentBaseUrl;
    };

    // The controller created last in this game context (null before the first).
    static std::shared_ptr<CtrlEU> INS();
    // Makes a controller and makes it INS.
    static std::shared_ptr<CtrlEU> create(Setup setup);

    explicit CtrlEU(Setup setup);
    ~CtrlEU() override;

    // --- Hooks that the consent loader provides.
    // Called when a script ends the popups ("goto=game").
    std::function<void()> allFormsClosedFun;
    // Opens the privacy text window ("goto=privacy", the privacy button); the controller is the anchor.
    std::function<void(engine::DisplayObject& anchor)> showPrivacy;
    // Sends the report (an HTTP GET of the URL, answer ignored) and calls `done` with its success.
    using ReportDone = std::function<void(bool ok)>;
    std::function<void(const std::string& url, ReportDone done)> sendReport;
    // Vertical scale factor applied to the popups at every parse (the loader's popupSize).
    double popupSize = 1;

    // --- Script. False when the text is refused (over MAX_SCRIPT_BYTES): nothing changed then.
    bool parse(const std::string& script);
    // The object reader: ordered (name, body) pairs.
    static Pairs parseObj(std::string_view text);
    // The parameter reader: ordered (key, value) pairs.
    static Pairs parseParams(std::string_view text);

    // --- Global values (the loader's getGlobalValue / setGlobalValue forward here).
    Value getVal(const std::string& name) const;
    void setVal(const std::string& name, const Value& value);
    Value getGlobalValue(const std::string& name) const { return getVal(name); }
    void setGlobalValue(const std::string& name, const Value& value) { setVal(name, value); }
    const std::map<std::string, Value>& dicVal() const { return dicVal_; }
    // Writes the whole store under "level".
    void save();

    // --- Commands.
    void parseCmdList(std::string_view text);
    void parseCmd(std::string_view statement);
    // "game" ends the popups, "privacy" opens the privacy text, any other text shows that popup.
    void gotoPopup(const std::string& target);
    // Reports the values to the consent server when "int_callback" is 1 (or always, unchecked).
    void makeCallbackToServer(bool checkCallBackVar = true);

    // --- Popups.
    void popupXY(double x, double y);
    bool parsed() const { return parsed_; }
    bool popupsOpen() const { return efInited_; }
    // The name of the popup shown now ("" when none).
    const std::string& currentPopupName() const { return currentPopup_; }
    // The per-frame pass: every registered element's onEf, once.
    void onFrame();
    // A registered element of the current popup, or null ("this" is curPopUp).
    engine::DisplayObject* element(const std::string& name) const;

    // Reading and setting property paths, as the script does (no target: a global value).
    Value readPath(engine::DisplayObject* target, std::string_view path) const;
    bool setPath(engine::DisplayObject* target, std::string_view path, const Value& value);

    // Makes a library symbol (an empty clip when the library lacks it).
    std::shared_ptr<engine::Clip> makeSymbol(const std::string& name) const;
    const engine::Library* library() const { return setup_.library; }
    // The device's calendar year and its random source (uniform in [0, 1)).
    int year() const;
    double random() const;

    // What scripts reach of the controller: aspectStageWH, curPopUp and the main buttons.
    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;

    // --- Public fields.
    std::string defaultSettingsData;
    double aspectStageWH = 1;
    std::shared_ptr<OrvPopup> curPopUp;
    std::shared_ptr<engine::Clip> btnMainPrivacy;
    std::shared_ptr<engine::Clip> btnMainConsent;

    static constexpr const char* FALLBACK_SCRIPT =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";
    static constexpr const char* OFFLINE_DEFAULT_SCRIPT =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'";
    static constexpr const char* SAVE_NAME = "orvEU";
    // Limits no real script reaches.
    static constexpr size_t MAX_SCRIPT_BYTES = 256 * 1024;
    static constexpr int MAX_COMMAND_DEPTH = 64;
    static constexpr int MAX_POPUP_ELEMENTS = 400;

private:
    void loadStorage();
    void showPopup(const std::string& name);
    void removeCurrentPopup();
    void endPopups();
    void buildElement(const std::string& name, const std::string& body);
    void applyStretch();
    void startFramePass();
    void stopFramePass();
    void onEnterFrame(engine::Event&);
    engine::Device& dev() const { return setup_.device ? *setup_.device : ownDevice_; }
    void onPrivacyDown(engine::Event&);
    void onConsentDown(engine::Event&);
    void runCommands(std::string_view text);
    void assign(std::string_view statement);
    bool condition(std::string_view text) const;
    Value readWord(std::string_view word) const;
    void command(std::string_view word, std::string_view value);

    Setup setup_;
    std::shared_ptr<engine::Clip> bgShadow_;
    Pairs dicPpGroupZip_;
    bool parsed_ = false;
    bool efInited_ = false;
    std::map<std::string, Value> dicVal_;
    struct Registered {
        std::shared_ptr<engine::DisplayObject> object;
        IPopupEnterFramable* framable = nullptr;  // none for "this"
    };
    std::map<std::string, Registered, std::less<>> dicElements_;
    std::string currentPopup_;
    unsigned generation_ = 0;  // counts popups shown: a build stops when a command shows another
    int depth_ = 0;
    bool depthReported_ = false;
    mutable engine::Device ownDevice_;
};

}  // namespace game::privacy
