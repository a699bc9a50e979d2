/*
 * Decides when to ask the player for a rating, draws the question as a dialog on the stage and
 * records the answer. Launches and significant events each raise a kept counter, then test the
 * thresholds and may raise the dialog from inside the same call. A button click, the Back key and
 * the script verb all end in choose(), which takes the dialog down, writes the answer and
 * dispatches the matching event. Thresholds and texts belong before the launch call, since that
 * call may already prompt.
 */
#include "engine/ext/SimulatedAppRater.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/KeyEvent.h"
#include "engine/ext/SystemLabel.h"
#include "engine/events/PointerEvent.h"
#include "engine/host/Host.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Storage.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

namespace {

// These names are the keys in the kept store: renaming one loses sight of the value saved under it
// by earlier runs.
constexpr const char* kLaunches = "launches";
constexpr const char* kEvents = "events";
constexpr const char* kFirstDay = "firstLaunchDay";
constexpr const char* kReminderDay = "reminderDay";
constexpr const char* kRated = "rated";
constexpr const char* kDeclined = "declined";

// The platform dialog's look: grey and white, like the system's own dialogs, not the game's.
constexpr uint32_t kShade = 0x000000;
constexpr uint32_t kCard = 0xFFFFFF;
constexpr uint32_t kInk = 0x212121;
constexpr uint32_t kButton = 0xE8EAF6;
constexpr uint32_t kButtonInk = 0x283593;
constexpr double kCardW = 760, kCardH = 360, kButtonW = 228, kButtonH = 88, kGap = 18;
constexpr int kOnTopPriority = 1000;  // the platform's dialog has the keys before the game

// An empty name, which is also what a missing or mistyped entry yields, means an unknown store; a
// name not listed here is kept apart as Other.
AppRater::Store storeNamed(const std::string& name) {
    if (name == "google") return AppRater::Store::GooglePlay;
    if (name == "amazon") return AppRater::Store::Amazon;
    if (name == "apple") return AppRater::Store::AppStore;
    if (name.empty() || name == "none") return AppRater::Store::Unknown;
    return AppRater::Store::Other;
}

// Days since 1970-01-01 of a "YYYY-MM-DD" text.
std::optional<int> dayOf(const std::string& text) {
    // The fourth conversion is there to catch trailing text: "1970-01-02" converts three fields
    // and passes, "1970-01-02x" converts four and is refused, as is "1970-01" with two.
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Refuses days the calendar lacks, such as 30 February, before they are turned into a count.
    // 1970-01-02 gives 1.
    if (!date.ok()) return std::nullopt;
    return int(std::chrono::sys_days(date).time_since_epoch().count());
}

// Wrapping is on for every label of the dialog, so a long text breaks into lines instead of
// staying on one.
std::shared_ptr<TextField> label(const std::string& text, double width, double height, double size, bool bold,
                                 uint32_t color) {
    return systemLabel(text, width, height, size, color, bold, true);
}

}  // namespace

SimulatedAppRater::SimulatedAppRater(const nlohmann::json& device, const std::shared_ptr<Stage>& stage,
                                     KeyValueStore* store)
    : stage_(stage), storeDb_(store) {
    // A named empty object gives the reference below something that lives as long as it does when
    // the profile has no usable entry, so the lookups that follow need no case of their own.
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& rater = device.contains("rater") && device["rater"].is_object() ? device["rater"] : none;
    // A missing or mistyped entry takes its default.
    auto flag = [&](const char* key) { return rater.contains(key) && rater[key].is_boolean() && rater[key].get<bool>(); };
    auto text = [](const nlohmann::json& j, const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    supported_ = flag("supported");
    store_ = storeNamed(text(rater, "store"));
    inAppReview_ = flag("inAppReview");
    if (std::string today = text(rater, "today"); !today.empty()) {
        fixedToday_ = dayOf(today);
        if (!fixedToday_) Log::write("[AppRater] device.rater.today is not a YYYY-MM-DD date; using the local date");
    }
    profileApplicationId_ = text(device, "applicationId");
    // The stage must not be null here, though it may be gone later. The handler holds a bare
    // `this`, so the destructor has to remove it; it stays registered for the rater's whole life
    // and ignores keys while no dialog is up.
    keyListener_ = stage->addEventListener(KeyEvent::KEY_DOWN, [this](Event& e) {
        auto& key = static_cast<KeyEvent&>(e);
        if (!dialog_ || key.key != Key::Back) return;
        // Back cancels the platform's dialog, as "later" does, and goes no further.
        key.preventDefault();
        key.stopImmediatePropagation();
        choose(Answer::Later);
    }, false, kOnTopPriority);
}

// The dialog's buttons call back into the rater too, so an open dialog leaves the stage with it.
// No answer is recorded and no event is sent in that case.
SimulatedAppRater::~SimulatedAppRater() {
    if (auto stage = stage_.lock()) stage->removeEventListener(KeyEvent::KEY_DOWN, keyListener_);
    closeDialog();
}

std::shared_ptr<SimulatedAppRater> SimulatedAppRater::make(const nlohmann::json& device, Host& host, Storage* storage) {
    auto rater = std::make_shared<SimulatedAppRater>(device, host.runtime().stagePtr(), storage ? &storage->store(STORE) : nullptr);
    std::weak_ptr<SimulatedAppRater> weak = rater;
    // The command holds a weak pointer, so the host does not keep the rater alive through it, and
    // a command given after the rater's end gets a message instead of reaching a dead object.
    host.addScriptCommand("rate", [weak](const std::vector<std::string>& args) {
        auto live = weak.lock();
        return live ? live->answer(args) : std::string("the rater is gone");
    });
    return rater;
}

void SimulatedAppRater::setApplicationId(const std::string& id, Family family) {
    applicationId_ = id;
    family_ = family;
}

// A dialog already on screen keeps its old texts. One made ahead but not yet shown is replaced, or
// dropped when the rater is unsupported or the stage is gone.
void SimulatedAppRater::setTexts(const Texts& texts) {
    texts_ = texts;
    auto stage = stage_.lock();
    nextDialog_ = supported_ && stage ? buildDialog(*stage) : nullptr;
}

// Replaces an id set earlier only if the profile names one; a setApplicationId() call made
// afterwards wins again.
void SimulatedAppRater::fetchApplicationId() {
    if (!profileApplicationId_.empty()) applicationId_ = profileApplicationId_;
}

int SimulatedAppRater::today() const {
    if (fixedToday_) return *fixedToday_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local calendar date is what gets counted, so the number steps at local midnight and two
    // of them subtract to whole days. tm_year starts at 1900 and tm_mon at 0, hence the offsets.
    std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900), std::chrono::month(unsigned(local.tm_mon + 1)),
                                     std::chrono::day(unsigned(local.tm_mday))};
    return int(std::chrono::sys_days(date).time_since_epoch().count());
}

// An absent or non-integer entry reads as 0, so a damaged counter starts again rather than
// throwing. The rated and declined marks are read through here as well, nonzero meaning given.
int SimulatedAppRater::count(const char* key) const {
    nlohmann::json v = storeDb_ ? storeDb_->get(key, 0) : memory_.value(key, nlohmann::json(0));
    return v.is_number_integer() ? v.get<int>() : 0;
}

// Unlike count(), keeps "never written" apart from day 0, which would otherwise pass for a date
// decades ago and satisfy any wait.
std::optional<int> SimulatedAppRater::day(const char* key) const {
    nlohmann::json v = storeDb_ ? storeDb_->get(key, nullptr) : memory_.value(key, nlohmann::json());
    if (!v.is_number_integer()) return std::nullopt;
    return v.get<int>();
}

void SimulatedAppRater::put(const char* key, nlohmann::json value) {
    if (!storeDb_) {
        memory_[key] = std::move(value);
        return;
    }
    // Each write is followed by a flush, so a count or an answer is not left waiting for a later
    // one.
    storeDb_->set(key, std::move(value));
    storeDb_->flush();
}

void SimulatedAppRater::appLaunched() {
    if (!supported_) return;
    // Written once and not moved afterwards, because the wait in days is measured from it.
    if (!day(kFirstDay)) put(kFirstDay, today());
    // The count rises before the test, so with a threshold of 3 the third launch can already
    // prompt if events and days allow it.
    put(kLaunches, count(kLaunches) + 1);
    if (autoPrompt_ && ratingConditionsHaveBeenMet()) showRatingDialog();
}

void SimulatedAppRater::userDidSignificantEvent() {
    if (!supported_) return;
    put(kEvents, count(kEvents) + 1);
    if (autoPrompt_ && ratingConditionsHaveBeenMet()) showRatingDialog();
}

bool SimulatedAppRater::ratingConditionsHaveBeenMet() const {
    if (!supported_ || count(kRated) || count(kDeclined)) return false;
    if (count(kLaunches) < launchesUntilPrompt_ || count(kEvents) < eventsUntilPrompt_) return false;
    int now = today();
    // A missing first day counts as today, which leaves any positive wait unmet. With a wait of 30
    // and a first day of 100, day 129 gives 29 and is too early, while day 130 passes.
    if (daysUntilPrompt_ >= 0 && now - day(kFirstDay).value_or(now) < daysUntilPrompt_) return false;
    // With an interval of 1, a reminder day of 130 blocks the rest of that day, as 0 < 1, and lets
    // day 131 through.
    if (auto reminder = day(kReminderDay); reminder && now - *reminder < daysBeforeReminding_) return false;
    return true;
}

void SimulatedAppRater::requestInAppReview() {
    if (!isInAppReviewAvailable()) return;
    // The platform's sheet says nothing back; the platform itself waits before offering it again.
    Log::write("[AppRater] in-app review requested");
    Trace::emit("rater", {{"event", "in-app review"}});
    // Sets the same day as "later" does, so the rater's own dialog also waits out the reminder
    // interval after a review request.
    put(kReminderDay, today());
}

// Tests no thresholds or earlier answers, so a direct call shows the dialog regardless of them. A
// call while one is up does nothing.
void SimulatedAppRater::showRatingDialog() {
    auto stage = stage_.lock();
    if (!supported_ || dialog_ || !stage) return;
    // The dialog made ahead serves once, since the move empties its pointer; later ones are built
    // on the spot from the current texts.
    dialog_ = nextDialog_ ? std::move(nextDialog_) : buildDialog(*stage);
    stage->addChild(dialog_);
    dialog_->addEventListener(Event::ENTER_FRAME, this, &SimulatedAppRater::keepOnTop);
    Log::write("[AppRater] dialog shown: " + texts_.title);
    Trace::emit("rater", {{"event", "dialog"}, {"title", texts_.title}});
    // Dispatched last, so a listener that asks dialogUp() already gets true.
    Event shown(DIALOG_DISPLAYED);
    dispatchEvent(shown);
}

std::string SimulatedAppRater::storeUrl() const {
    switch (store_) {
        case Store::Amazon: return "amzn://apps/android?p=" + applicationId_;
        case Store::AppStore:
        case Store::Unknown:
            // The unknown and App Store cases give this link only for the iOS family; otherwise
            // they fall through to the market link.
            if (family_ == Family::Ios) return "itms-apps://itunes.apple.com/app/id" + applicationId_;
            [[fallthrough]];
        default: return "market://details?id=" + applicationId_;
    }
}

std::string SimulatedAppRater::answer(const std::vector<std::string>& args) {
    // The arguments are checked before the dialog, so a mistyped word is reported as such even
    // when no dialog is up.
    if (args.size() != 1) return "rate needs one of now, later, never";
    Answer a;
    if (args[0] == "now") a = Answer::Rate;
    else if (args[0] == "later") a = Answer::Later;
    else if (args[0] == "never") a = Answer::Never;
    else return "rate needs one of now, later, never, not '" + args[0] + "'";
    if (!dialog_) return "no rating dialog is up";
    choose(a);
    return "";
}

// The dialog goes down and the answer is stored before the event is sent, so a listener that tests
// the conditions or shows another dialog meets the settled state.
void SimulatedAppRater::choose(Answer answer) {
    closeDialog();
    const char* type = LATER_SELECTED;
    if (answer == Answer::Rate) {
        put(kRated, 1);
        type = RATE_SELECTED;
        Trace::emit("link", {{"url", storeUrl()}});
    } else if (answer == Answer::Never) {
        put(kDeclined, 1);
        type = NEVER_SELECTED;
    } else {
        put(kReminderDay, today());
    }
    Trace::emit("rater", {{"event", type}});
    Event chosen(type);
    dispatchEvent(chosen);
}

// Runs on each frame while the dialog is up, because other children may be added above it. It is
// added again only when it is not the last child.
void SimulatedAppRater::keepOnTop(Event&) {
    auto stage = stage_.lock();
    if (dialog_ && stage && stage->getChildAt(stage->numChildren() - 1) != dialog_) stage->addChild(dialog_);
}

void SimulatedAppRater::closeDialog() {
    if (!dialog_) return;
    // Moving the pointer out first makes the dialog count as closed during its own removal, while
    // the local keeps it alive until the end.
    auto dialog = std::move(dialog_);
    dialog->removeEventListener(Event::ENTER_FRAME, this, &SimulatedAppRater::keepOnTop);
    if (auto* parent = dialog->parent()) parent->removeChild(*dialog);
}

// Builds the tree without attaching it, which is what lets setTexts() prepare it early. The layout
// uses the stage's size at this moment.
std::shared_ptr<Container> SimulatedAppRater::buildDialog(const Stage& stage) {
    auto dialog = std::make_shared<Container>();
    dialog->setName("raterDialog");
    double w = stage.stageWidth(), h = stage.stageHeight();
    // The shade takes every touch outside the card, as a modal dialog does.
    auto shade = std::make_shared<Shape>();
    shade->graphics().beginFill(kShade, 0.45);
    shade->graphics().drawRect(0, 0, w, h);
    dialog->addChild(shade);

    auto card = std::make_shared<Container>();
    card->setName("card");
    card->setPosition((w - kCardW) / 2, (h - kCardH) / 2);
    auto back = std::make_shared<Shape>();
    back->graphics().beginFill(kCard);
    back->graphics().drawRoundRect(0, 0, kCardW, kCardH, 24, 24);
    card->addChild(back);
    auto title = label(texts_.title, kCardW - 60, 56, 34, true, kInk);
    title->setName("title");
    title->setPosition(30, 30);
    card->addChild(title);
    auto message = label(texts_.message, kCardW - 60, 110, 26, false, kInk);
    message->setName("message");
    message->setPosition(30, 104);
    card->addChild(message);

    struct Choice { const char* name; const std::string& text; Answer answer; };
    // Centres the row: (760 - 684 - 36) / 2 = 20, so the buttons start at 20, 266 and 512, and the
    // last ends at 740.
    double x = (kCardW - 3 * kButtonW - 2 * kGap) / 2;
    for (const Choice& c : {Choice{"rater_rate", texts_.rate, Answer::Rate}, Choice{"rater_later", texts_.later, Answer::Later},
                            Choice{"rater_never", texts_.never, Answer::Never}}) {
        auto button = std::make_shared<Container>();
        button->setName(c.name);
        button->setPosition(x, kCardH - kButtonH - 30);
        auto face = std::make_shared<Shape>();
        face->graphics().beginFill(kButton);
        face->graphics().drawRoundRect(0, 0, kButtonW, kButtonH, 16, 16);
        button->addChild(face);
        auto text = label(c.text, kButtonW - 16, kButtonH - 16, 24, true, kButtonInk);
        // Centres the text by its laid-out height: in the inner box of 72, a text 28 high goes to
        // 8 + 22 = 30.
        text->setPosition(8, 8 + (kButtonH - 16 - text->textHeight()) / 2);
        button->addChild(text);
        button->setMouseChildren(false);
        button->setButtonMode(true);
        // The handler outlives the list of choices the loop runs over, so it captures a copy of
        // the answer.
        Answer answer = c.answer;
        button->addEventListener(PointerEvent::CLICK, [this, answer](Event&) { choose(answer); });
        card->addChild(button);
        x += kButtonW + kGap;
    }
    dialog->addChild(card);
    return dialog;
}

}  // namespace engine
