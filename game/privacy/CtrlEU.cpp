/*
 * Runs scripted consent popups. parse takes the settings at the head of a script and keeps the
 * popup bodies as text; showPopup turns one body into elements, registered by name in
 * dicElements_. Commands come from the script head and from the elements' per-frame text, and they
 * write element properties or typed global values, save them, or move to another popup. Since a
 * command can replace the popup while it is being built or visited, generation_ and the element
 * table are checked again after commands have run. Values in dicVal_ last beyond the session only
 * through save.
 */
#include "game/privacy/CtrlEU.h"

#include <cctype>
#include <cmath>

#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/services/KeyValueStore.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/privacy/CommandText.h"
#include "game/privacy/OrvAge20Btn.h"
#include "game/privacy/OrvAge9Btn.h"
#include "game/privacy/OrvButton.h"
#include "game/privacy/OrvParentsTask.h"
#include "game/privacy/OrvPicture.h"
#include "game/privacy/OrvPopup.h"
#include "game/privacy/OrvScroll.h"
#include "game/privacy/OrvText.h"
#include "game/privacy/OrvVector.h"
#include "game/privacy/PropertyPath.h"
#include "game/privacy/ScriptReader.h"

namespace game::privacy {

using engine::Log;

namespace {

// The controller made last in a game context.
struct Latest {
    // Weak, so that the context does not keep a controller alive: INS returns null once its owners
    // have let go.
    std::weak_ptr<CtrlEU> controller;
};

constexpr const char* kGroup = "popup_group";
constexpr const char* kLevel = "level";
constexpr const char* kDefaultSettingsData = "defaultSettingsData";

// The element class of a name's prefix, or null.
std::shared_ptr<OrvEf> makeElement(std::string_view prefix, CtrlEU& ctrl) {
    // Prefixes are compared whole: `btn_ok` arrives here as "btn" and makes an OrvButton, while
    // "button" matches nothing and gives null.
    if (prefix == "ctrl") return std::make_shared<OrvEf>(ctrl);
    if (prefix == "pic") return std::make_shared<OrvPicture>(ctrl);
    if (prefix == "vec") return std::make_shared<OrvVector>(ctrl);
    if (prefix == "txt") return std::make_shared<OrvText>(ctrl);
    if (prefix == "btn") return std::make_shared<OrvButton>(ctrl);
    if (prefix == "scroll") return std::make_shared<OrvScroll>(ctrl);
    if (prefix == "prtask") return std::make_shared<OrvParentsTask>(ctrl);
    if (prefix == "agebtns9") return std::make_shared<OrvAge9Btn>(ctrl);
    if (prefix == "agebtns20") return std::make_shared<OrvAge20Btn>(ctrl);
    return nullptr;
}

// The type prefix of a global value's name ("int", "str", "num", "bol"), or "" for names that
// are not stored.
std::string_view typeOf(std::string_view name) {
    // The result for `int_agree` is "int", and for a name without an underscore it is empty. It is
    // a view into the name, so the name has to outlive it.
    size_t cut = name.find('_');
    if (cut == std::string_view::npos) return {};
    std::string_view prefix = name.substr(0, cut);
    return prefix == "int" || prefix == "str" || prefix == "num" || prefix == "bol" ? prefix : std::string_view{};
}

// The value converted to the type of its name (unset stays unset).
Value typed(std::string_view type, const Value& v) {
    // Unset must not turn into 0 or false, because checks such as the one on `int_agree` tell "no
    // value yet" from a value.
    if (v.isNull()) return v;
    if (type == "bol") return Value(v.truth());
    if (type == "str") return Value(v.text());
    if (type == "num") return Value(v.number());
    return Value(int(v.integer()));
}

nlohmann::json toJson(const Value& v) {
    if (v.isNull()) return nullptr;
    if (v.isBool()) return v.truth();
    if (v.isInt()) return v.integer();
    // JSON cannot express infinity or not-a-number, so such a value is stored as its text.
    if (v.isNumber()) return std::isfinite(v.number()) ? nlohmann::json(v.number()) : nlohmann::json(v.text());
    return v.text();
}

Value fromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    // The unsigned test comes first because the library counts unsigned numbers as integers too,
    // and one above the signed 64-bit range would not survive the second branch.
    if (j.is_number_integer() && j.is_number_unsigned()) return Value(double(j.get<std::uint64_t>()));
    if (j.is_number_integer()) return Value(double(j.get<std::int64_t>()));
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value();
}

std::string percentEncoded(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes are needed here: isalnum is undefined for negative values, and the shift
    // below has to give an index from 0 to 15.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The start of a long text, for a log line.
std::string shortened(std::string_view s, size_t keep = 200) {
    return s.size() <= keep ? std::string(s) : std::string(s.substr(0, keep)) + "...";
}

}  // namespace

std::shared_ptr<CtrlEU> CtrlEU::INS() { return GameContext::current().single<Latest>().controller.lock(); }

std::shared_ptr<CtrlEU> CtrlEU::create(Setup setup) {
    auto made = std::make_shared<CtrlEU>(std::move(setup));
    // The newest controller takes over INS even while an earlier one is still in use.
    GameContext::current().single<Latest>().controller = made;
    return made;
}

CtrlEU::CtrlEU(Setup setup) : setup_(std::move(setup)) {
    setName("ctrlEU");
    // The built-in script goes in first; loadStorage replaces it only when the store holds a text
    // that is not empty.
    defaultSettingsData = FALLBACK_SCRIPT;
    if (setup_.loadPrev) loadStorage();
    btnMainPrivacy = makeSymbol("BtnMainPrivacy");
    btnMainConsent = makeSymbol("BtnMainConsent");
    btnMainPrivacy->setName("btnMainPrivacy");
    btnMainConsent->setName("btnMainConsent");
    btnMainPrivacy->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &CtrlEU::onPrivacyDown);
    btnMainConsent->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &CtrlEU::onConsentDown);
    // Without width the consent button does not show until a `btnMainConsent` command gives it a
    // scale.
    btnMainConsent->setScaleX(0);
    bgShadow_ = makeSymbol("McBgCover");
    bgShadow_->setName("bgShadow");
    curPopUp = std::make_shared<OrvPopup>();
    curPopUp->setName("curPopUp");
    addChild(curPopUp);
    // Lets commands address the popup itself, as in `this.x=5;`. With no frame part, the entry is
    // passed over by onFrame.
    dicElements_["this"] = {curPopUp, nullptr};
}

CtrlEU::~CtrlEU() {
    // The buttons are shared and may live on in another clip, where their listeners would still
    // point at this object.
    btnMainPrivacy->removeListenersOf(this);
    btnMainConsent->removeListenersOf(this);
}

std::shared_ptr<engine::Clip> CtrlEU::makeSymbol(const std::string& name) const {
    std::shared_ptr<engine::Clip> clip;
    if (setup_.library) clip = setup_.library->create<engine::Clip>(name);
    // An empty clip stands in for a missing symbol, so callers use the result without a null
    // check.
    return clip ? clip : std::make_shared<engine::Clip>();
}

int CtrlEU::year() const { return dev().year(); }
double CtrlEU::random() const { return dev().random(); }

// --- Global values and their storage.

void CtrlEU::loadStorage() {
    if (!setup_.store) return;
    if (auto script = setup_.store->get(kDefaultSettingsData); script && script->is_string() && !script->get<std::string>().empty())
        defaultSettingsData = script->get<std::string>();
    // The record passes the same type filter as setVal, so names without a known prefix are
    // dropped and the rest are converted to the type in their name.
    auto level = setup_.store->get(kLevel);
    if (!level) return;
    if (!level->is_object()) {
        Log::write("[CtrlEU] the stored values are not a record: they are left out");
        return;
    }
    for (auto& [name, value] : level->items())
        if (std::string_view type = typeOf(name); !type.empty()) dicVal_[name] = typed(type, fromJson(value));
}

void CtrlEU::save() {
    if (!setup_.store) return;
    // The whole table is written as one record under one key. Unset values go in as null and come
    // back as unset.
    nlohmann::json level = nlohmann::json::object();
    for (auto& [name, value] : dicVal_) level[name] = toJson(value);
    setup_.store->set(kLevel, std::move(level));
    setup_.store->flush();
}

Value CtrlEU::getVal(const std::string& name) const {
    auto it = dicVal_.find(name);
    // A name never set and a name set to nothing look alike to callers: both give a null value.
    return it == dicVal_.end() ? Value() : it->second;
}

void CtrlEU::setVal(const std::string& name, const Value& value) {
    Value v = value;
    // The word counts as unset too: `int_a=str_null;` reads as the text "null" and clears int_a
    // instead of converting it.
    if (v.isNull() || v.text() == "null") {
        v = Value();
        Log::write("\t[SET NULL]: 2222222");
    }
    std::string_view type = typeOf(name);
    if (!type.empty()) dicVal_[name] = typed(type, v);
}

// --- Parsing and building.

CtrlEU::Pairs CtrlEU::parseObj(std::string_view text) { return ScriptReader::objects(text); }
CtrlEU::Pairs CtrlEU::parseParams(std::string_view text) { return ScriptReader::params(text); }

bool CtrlEU::parse(const std::string& script) {
    if (script.size() > MAX_SCRIPT_BYTES) {
        Log::write("[CtrlEU] popup script of " + std::to_string(script.size()) + " bytes refused: more than " +
                   std::to_string(MAX_SCRIPT_BYTES));
        return false;
    }
    // Once `int_agree` has a value, the stored script stays as it is; the new one is still read
    // below, but only for this run.
    if (getVal("int_agree").isNull()) {
        defaultSettingsData = script;
        if (setup_.store) {
            setup_.store->set(kDefaultSettingsData, script);
            setup_.store->flush();
        }
    }
    parsed_ = true;
    size_t cut = script.find(kGroup);
    std::string_view all(script);
    // Without the group marker the cut is npos, so the whole script is head and the group stays
    // empty.
    std::string_view head = all.substr(0, cut), group = cut == std::string::npos ? std::string_view{} : all.substr(cut);
    std::string problem;
    for (auto& [key, value] : ScriptReader::params(head, &problem)) {
        // Commands rather than a setting. They run at their place in the list, with the settings
        // before them already applied.
        if (key == "onStart") parseCmdList(value);
        else if (!PropertyPath::set(*this, key, Value(value)))
            Log::write("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->" + shortened(group) + " " + key);
    }
    if (!problem.empty()) Log::write("[CtrlEU] popup script head: " + problem);
    // Has to follow the head, which may change aspectStageWH.
    applyStretch();
    if (group.size() < 2) return true;
    problem.clear();
    Pairs groups = ScriptReader::objects(group, &problem);
    if (!problem.empty()) Log::write("[CtrlEU] popup group: " + problem);
    // Two levels are opened: the outer object is the group, its content the list of popup names
    // and bodies. The bodies stay text until showPopup needs them.
    dicPpGroupZip_ = groups.empty() ? Pairs{} : ScriptReader::objects(groups.front().second);
    // The first popup opens by itself only while `int_agree` is unset; afterwards popups open
    // through commands or the consent button.
    if (!getVal("int_agree").isNull() || dicPpGroupZip_.empty()) return true;
    showPopup(dicPpGroupZip_.front().first);
    return true;
}

void CtrlEU::applyStretch() {
    double w = dev().screenWidth(), h = dev().screenHeight();
    // An unknown screen size counts as 1280 by 768, which keeps the divisor above zero.
    double screen = w > 0 && h > 0 ? w / h : 1280.0 / 768.0;
    curPopUp->setScaleY(curPopUp->scaleY() * popupSize);
    // Evens out the difference in shape between stage and screen: with aspectStageWH 1.5 on a 1920
    // by 1080 screen (about 1.78), scaleX becomes about 0.84 of scaleY.
    curPopUp->setScaleX(curPopUp->scaleY() * aspectStageWH / screen);
    curPopUp->setX(curPopUp->x() * curPopUp->scaleX());
}

void CtrlEU::popupXY(double x, double y) { curPopUp->setPosition(x, y); }

void CtrlEU::showPopup(const std::string& name) {
    if (!parsed_) return;
    if (auto* p = parent()) p->setChildIndex(*this, p->numChildren() - 1);
    // The order of the two calls matters: the popup is added last and so lies above the shadow.
    addChild(bgShadow_);
    addChild(curPopUp);
    startFramePass();
    removeCurrentPopup();
    // A showPopup still looping further up the call stack sees the changed number and stops adding
    // elements of its own popup.
    unsigned generation = ++generation_;
    currentPopup_ = name;
    auto found = std::find_if(dicPpGroupZip_.begin(), dicPpGroupZip_.end(), [&](auto& p) { return p.first == name; });
    if (found == dicPpGroupZip_.end()) {
        Log::write("\t!!!\t[CtrlEU]:findBody >> no key in arr ");
        return;
    }
    std::string body = found->second;  // a command may parse again while this popup builds
    int built = 0;
    for (auto& [element, params] : ScriptReader::objects(body)) {
        if (generation != generation_) return;  // a command showed another popup or ended them
        // Entries that buildElement turns away, such as names without an underscore, count towards
        // the limit as well.
        if (++built > MAX_POPUP_ELEMENTS) {
            Log::write("[CtrlEU] popup '" + name + "' has more than " + std::to_string(MAX_POPUP_ELEMENTS) +
                       " elements: the rest are left out");
            return;
        }
        buildElement(element, params);
    }
}

void CtrlEU::buildElement(const std::string& name, const std::string& body) {
    size_t cut = name.find('_');
    if (cut == std::string::npos) return;
    std::shared_ptr<OrvEf> element = makeElement(std::string_view(name).substr(0, cut), *this);
    if (!element) return;
    unsigned generation = generation_;
    element->setName(name);
    curPopUp->addChild(element);
    element->build();
    // Registered before its parameters are applied, so that commands run by them can find the
    // element by name. The raw pointer is the same object, kept alive by the shared one beside it.
    dicElements_[name] = {element, element.get()};
    for (auto& [key, value] : ScriptReader::params(body)) {
        if (!PropertyPath::set(*element, key, Value(value)))
            Log::write("\t!!!\t[CtrlEU]:no parameter in element '" + name + "'->" + key);
        // A parameter may have led to another popup, which disposes of this element; the remaining
        // parameters are then dropped.
        if (generation != generation_) return;
    }
}

void CtrlEU::removeCurrentPopup() {
    for (auto it = dicElements_.begin(); it != dicElements_.end();) {
        // This entry has to survive, since curPopUp is emptied and used again for the next popup.
        if (it->first == "this") {
            ++it;
            continue;
        }
        // Disposal comes before the erase, which may release the last reference to the element.
        if (it->second.framable) it->second.framable->dispose();
        it = dicElements_.erase(it);
    }
    curPopUp->dispose();
    currentPopup_.clear();
}

void CtrlEU::endPopups() {
    stopFramePass();
    removeCurrentPopup();
    // Stops a build that is still under way when one of its commands closes the popups.
    ++generation_;
    if (bgShadow_->parent()) removeChild(*bgShadow_);
}

engine::DisplayObject* CtrlEU::element(const std::string& name) const {
    auto it = dicElements_.find(name);
    // assign and readWord take null as a sign that a global value is meant.
    return it == dicElements_.end() ? nullptr : it->second.object.get();
}

// --- The per-frame pass.

void CtrlEU::startFramePass() {
    // Every showPopup comes through here, and the flag keeps the frame listener from being added
    // again.
    if (efInited_) return;
    efInited_ = true;
    addEventListener(engine::Event::ENTER_FRAME, this, &CtrlEU::onEnterFrame);
}

void CtrlEU::stopFramePass() {
    efInited_ = false;
    removeEventListener(engine::Event::ENTER_FRAME, this, &CtrlEU::onEnterFrame);
}

void CtrlEU::onEnterFrame(engine::Event&) { onFrame(); }

void CtrlEU::onFrame() {
    // Commands may add or erase elements, which would upset a loop over the table itself, so the
    // names and objects to visit are collected first.
    std::vector<std::pair<std::string, std::shared_ptr<engine::DisplayObject>>> visits;
    visits.reserve(dicElements_.size());
    for (auto& [name, r] : dicElements_)
        if (r.framable && !r.framable->onEf().empty()) visits.emplace_back(name, r.object);
    for (auto& [name, object] : visits) {
        auto it = dicElements_.find(name);
        // The name alone is not enough: a new popup may use it for another element, which then
        // waits for the next frame.
        if (it == dicElements_.end() || it->second.object != object) continue;
        // Read again and copied: an earlier visit may have changed the commands, and running them
        // may remove the element that holds them.
        std::string commands = it->second.framable->onEf();
        if (!commands.empty()) parseCmdList(commands);
    }
}

// --- Commands.

void CtrlEU::parseCmdList(std::string_view text) {
    // Bounds the recursion of nested groups and of commands that trigger further commands. The
    // report comes once, until the outermost list has ended.
    if (depth_ >= MAX_COMMAND_DEPTH) {
        if (!depthReported_)
            Log::write("[CtrlEU] commands nested more than " + std::to_string(MAX_COMMAND_DEPTH) +
                       " deep: not run: " + shortened(text, 80));
        depthReported_ = true;
        return;
    }
    // Counts down on every way out of the function, early returns included.
    struct Depth {
        CtrlEU& c;
        explicit Depth(CtrlEU& c) : c(c) { ++c.depth_; }
        ~Depth() {
            if (--c.depth_ == 0) c.depthReported_ = false;
        }
    } depth(*this);
    std::vector<std::string_view> statements = CommandText::split(text);
    // Text without a closing ";" or bracket group yields no statement, so nothing in it runs.
    if (statements.empty()) return;
    if (statements.size() == 1) {
        parseCmd(text);
        return;
    }
    for (std::string_view s : statements) parseCmdList(s);
}

void CtrlEU::parseCmd(std::string_view statement) {
    if (statement.empty()) return;
    size_t at;
    std::string_view inner = CommandText::group(statement, '[', ']', &at);
    if (at == CommandText::npos) {
        // Three forms exist: `a=1;` is assigned as it stands, `[a=1]` assigns its inside, and
        // `if(a==1)[b=2;]` runs its inside as a list when the condition holds.
        assign(statement);
    } else if (statement.find("if") == std::string_view::npos) {
        assign(inner);
    } else {
        size_t open;
        std::string_view cond = CommandText::group(statement, '(', ')', &open);
        if (open != CommandText::npos && condition(cond)) parseCmdList(inner);
    }
}

void CtrlEU::assign(std::string_view statement) {
    // Only the first "=" divides, so `btn_a.b=cmd_goto=game;` keeps "cmd_goto=game" whole as its
    // value.
    size_t eq = statement.find('=');
    if (eq == std::string_view::npos) return;
    std::string_view target = CommandText::wordBefore(statement, eq);
    std::string_view word = CommandText::wordAfter(statement, eq + 1);
    // These words are taken before any name lookup and get their value unread, so `goto` receives
    // the popup's name and not the value of a variable.
    if (target == "save" || target == "goto" || target == "tr" || target == "btnMainConsent") {
        command(target, word);
        return;
    }
    size_t dot = target.find('.');
    std::string name(dot == std::string_view::npos ? std::string_view{} : target.substr(0, dot));
    // In `pic_a.x=5;` the name is "pic_a" and the path "x". Without a dot, or when no such element
    // exists, the path names a global value instead.
    std::string_view path = dot == std::string_view::npos ? target : target.substr(dot + 1);
    Value value = word.empty() ? Value() : readWord(word);
    if (auto* el = element(name)) PropertyPath::set(*el, path, value);
    else setVal(std::string(path), value);
}

void CtrlEU::command(std::string_view word, std::string_view value) {
    if (word == "save") {
        save();
    } else if (word == "goto") {
        gotoPopup(std::string(value));
    } else if (word == "tr") {
        Log::write("\t" + std::string(value) + " = " + (value.empty() ? Value() : readWord(value)).text());
    } else {
        double scale = Value(std::string(value)).number();
        // A missing or unreadable scale leaves both the button and its recorded value as they
        // were.
        if (value.empty() || !std::isfinite(scale)) return;
        btnMainConsent->setScaleX(scale);
        setVal("int_btn_consent", Value(scale));
    }
}

Value CtrlEU::readWord(std::string_view word) const {
    // Fixed words and numbers are tried before names, then the two prefixes: `str_ok` gives the
    // text "ok".
    if (word == "true") return Value(true);
    if (word == "false") return Value(false);
    if (word.empty()) return Value();
    if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.') return Value(Value(std::string(word)).number());
    if (word.starts_with("str_")) return Value(std::string(word.substr(4)));
    // The ";" is put back because the word ended before it, and parseCmdList runs nothing without
    // it.
    if (word.starts_with("cmd_")) return Value(std::string(word.substr(4)) + ";");
    size_t dot = word.find('.');
    std::string name(dot == std::string_view::npos ? std::string_view{} : word.substr(0, dot));
    std::string_view path = dot == std::string_view::npos ? word : word.substr(dot + 1);
    if (auto* el = element(name)) return PropertyPath::get(*el, path).value_or(Value());
    return getVal(std::string(path));
}

bool CtrlEU::condition(std::string_view text) const {
    // Longer operators come first, otherwise `int_a>=16` would be split at ">" and its right side
    // would read "=16".
    for (std::string_view op : {"==", "!=", ">=", "<=", ">", "<"}) {
        size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        Value left = readWord(CommandText::wordBefore(text, at));
        Value right = readWord(CommandText::wordAfter(text, at + op.size()));
        // Equality compares texts, while the order tests below compare numbers.
        if (op == "==") return left.text() == right.text();
        if (op == "!=") return left.text() != right.text();
        double l = left.number(), r = right.number();  // "null" and other words: not-a-number, never true
        if (op == ">=") return l >= r;
        if (op == "<=") return l <= r;
        if (op == ">") return l > r;
        return l < r;
    }
    return false;
}

void CtrlEU::gotoPopup(const std::string& target) {
    if (target == "game") {
        // Marks a report as due, but only the first time: after a successful report the value is
        // 0, not unset, so closing again does not ask for another.
        if (getVal("int_callback").isNull()) setVal("int_callback", Value(1));
        save();
        // Runs from a copy, so the callback may replace allFormsClosedFun while it is being
        // called. The popups are ended after it, so the controller has to outlive the call.
        if (auto closed = allFormsClosedFun) closed();
        endPopups();
    } else if (target == "privacy") {
        if (showPrivacy) showPrivacy(*this);
        else Log::write("[CtrlEU] no privacy window to open");
    } else {
        showPopup(target);
    }
}

void CtrlEU::makeCallbackToServer(bool checkCallBackVar) {
    Value callback = getVal("int_callback");
    // With the check on, a report goes out only while `int_callback` is 1, as gotoPopup leaves it.
    if (checkCallBackVar && (callback.isNull() || callback.integer() != 1)) return;
    std::string url = setup_.consentBaseUrl + "consent.php?";
    for (auto& [name, value] : dicVal_)
        if (name != "int_from_menu") url += percentEncoded(name) + "=" + percentEncoded(value.text()) + "&";
    // Takes off the last "&", or the "?" when there was no value to send.
    url.pop_back();
    if (!sendReport) {
        Log::write("[CtrlEU] no way to send the report: " + url);
        return;
    }
    // The answer may come after the controller is gone, so the callback holds it weakly.
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    sendReport(url, [self](bool ok) {
        auto alive = std::static_pointer_cast<CtrlEU>(self.lock());
        // After a failed report `int_callback` keeps its value, and a later call can try again.
        if (!ok || !alive) return;
        alive->dicVal_["int_callback"] = Value(0);
        alive->save();
    });
}

void CtrlEU::onPrivacyDown(engine::Event&) { gotoPopup("privacy"); }

void CtrlEU::onConsentDown(engine::Event&) {
    // Tells scripts that the popup was opened from the menu; makeCallbackToServer leaves this
    // value out of its report.
    setVal("int_from_menu", Value(1));
    showPopup("popup_parents_flag");
}

// --- What scripts reach of the controller.

bool CtrlEU::setProperty(const std::string& name, const Value& value) {
    if (name != "aspectStageWH") return false;
    double v = value.number();
    // Zero or a negative ratio would flatten or mirror the popup in applyStretch, so it is
    // dropped. The result is still true, because the name is known.
    if (std::isfinite(v) && v > 0) aspectStageWH = v;
    return true;
}

std::optional<Value> CtrlEU::property(const std::string& name) const {
    if (name == "aspectStageWH") return Value(aspectStageWH);
    return std::nullopt;
}

engine::DisplayObject* CtrlEU::part(const std::string& name) const {
    // Scripts reach these three parts by name; the controller keeps ownership, and any other name
    // gives null.
    if (name == "curPopUp") return curPopUp.get();
    if (name == "btnMainPrivacy") return btnMainPrivacy.get();
    if (name == "btnMainConsent") return btnMainConsent.get();
    return nullptr;
}

}  // namespace game::privacy
