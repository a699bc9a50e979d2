/*
 * Shows a strip of advertised games inside a host container, either as up to three icons in a row
 * or as a carousel of one game at a time. Data is double-buffered: setNext() prepares the next
 * games and their frames, and a delayed show() moves them into the current set and builds from it,
 * so new data never disturbs the strip on screen. Callbacks hold a weak copy of alive_ and do
 * nothing once the strip is destroyed. The carousel is made once and reused by later builds, while
 * the container and hit area are made anew.
 */
#include "game/orvalo/BannerStrip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/motion/Timers.h"
#include "engine/text/Utf8.h"
#include "game/localization/LocORVALO.h"
#include "game/orvalo/Background.h"
#include "game/orvalo/Frame1.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/utils/Ids.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/app/Platform.h"

namespace game::orvalo {

using nlohmann::json;

namespace {

// Campaign "12" and game "7" give "12_7"; an absent id leaves its side empty. showGame() joins a
// frame's ids the same way to find the icon of a game, so both forms must stay alike.
std::string gameKeyOf(const json& game) {
    return Ids::asReceived(Ids::field(game, "campaign_id")).value_or("") + "_" +
           Ids::asReceived(Ids::field(game, "game_id")).value_or("");
}

bool isType(const std::string& type) { return type == "horizontal" || type == "vertical"; }

}  // namespace

// The token goes first, so that a callback still registered elsewhere finds it expired and leaves
// the members alone.
BannerStrip::~BannerStrip() {
    alive_.reset();
    pending_.cancel();
    removeStrip();
}

std::vector<std::shared_ptr<Frame1>> BannerStrip::makeFrames(const json& games) {
    std::vector<std::shared_ptr<Frame1>> frames;
    // The placement here is that of the last show(), which may differ from the coming one;
    // buildVersion1() sets the final size.
    double size = OrValo::bannerVersion() == 1 ? placement_.thumbSize : CAROUSEL_ICON;
    for (const auto& game : games) {
        auto frame = std::make_shared<Frame1>(game, OrValo::deviceId(), OrValo::masterId(), size, OrValo::library());
        std::weak_ptr<char> token = alive_;
        frame->setClick([this, token](Frame1& clicked) {
            if (!token.expired()) frameClicked(clicked);
        });
        const auto& icon = Ids::field(game, "icon");
        auto iconId = icon.is_string() ? icon.get<std::string>() : Ids::asReceived(icon).value_or("");
        if (iconId.empty())
            OrValo::log("banner game " + gameKeyOf(game) + " has no icon; its place stays empty");
        else
            frame->loadIcon(OrValo::pictureUrl(iconId));
        // A frame without an icon is kept too, so the frames stay in step with the games.
        frames.push_back(frame);
    }
    return frames;
}

// An answer without a games array leaves the batch prepared earlier in place.
void BannerStrip::setNext(const json& data) {
    const auto& games = Ids::field(data, "games");
    if (!games.is_array()) return;
    // The first `total` games; an answer without a total counts what it lists.
    const auto& totalField = Ids::field(data, "total");
    long long total = totalField.is_null() ? (long long)games.size() : Ids::wholeNumber(totalField).value_or(0);
    // The total counts places in the list, not games kept: with a total of 3, a non-object among
    // the first three entries leaves two games. A total that does not read as a whole number
    // counts as 0 and keeps none.
    json kept = json::array();
    for (size_t i = 0; i < games.size() && (long long)i < total; ++i)
        if (games[i].is_object()) kept.push_back(games[i]);
    next_ = data;
    next_["games"] = kept;
    nextFrames_ = makeFrames(kept);
}

// Both backgrounds are made whatever the answer holds; one without a picture id is just its
// invisible rectangle.
void BannerStrip::makeBackgrounds(const json& answer) {
    auto made = [&answer](const char* type, const char* key) {
        auto background = std::make_shared<Background>(type);
        const auto& id = Ids::field(answer, key);
        if (id.is_string() && !id.get<std::string>().empty()) background->load(OrValo::pictureUrl(id.get<std::string>()));
        return background;
    };
    backgroundH_ = made("horizontal", "image_h");
    backgroundV_ = made("vertical", "image_v");
}

// The placement changes at once but the strip only after the delay. A newer call cancels the one
// still waiting, so the last placement wins. `then` also runs when there was nothing to show.
void BannerStrip::show(BannerPlacement placement, std::function<void()> then) {
    placement_ = std::move(placement);
    pending_.cancel();
    std::weak_ptr<char> token = alive_;
    pending_ = engine::delayedCall(Platform::motion(), SHOW_DELAY_MS / 1000.0, [this, token, then = std::move(then)] {
        if (token.expired()) return;
        const auto& games = Ids::field(next_, "games");
        if (games.is_array() && !games.empty()) {
            // The carousel outlives a build, so an old icon left in it would stay beside the new
            // ones.
            for (auto& frame : currentFrames_) frame->removeFromParent();
            current_ = std::move(next_);
            currentFrames_ = std::move(nextFrames_);
            // The batch is used up here: another show() without a setNext() in between finds no
            // games and builds nothing.
            next_ = json();
            nextFrames_.clear();
            build();
        } else {
            OrValo::log("banner strip: no banner data with games yet; nothing shown this time");
        }
        if (then) then();
    });
}

// Exceptions derived from std::exception end here as a log entry, so the delayed call still goes
// on to `then`.
void BannerStrip::build() {
    try {
        if (!isType(placement_.type)) throw std::runtime_error(TYPE_ERROR);
        if (placement_.host.expired()) return;
        if (OrValo::bannerVersion() == 1)
            buildVersion1();
        else
            buildVersion2();
    } catch (const std::exception& e) {
        OrValo::log(e.what());
    }
}

// The hit area is left for the caller to add, because version 1 must put its background beneath
// it.
void BannerStrip::makeStrip(engine::Container& host) {
    removeStrip();
    const auto& p = placement_;
    container_ = std::make_shared<engine::Container>();
    container_->setName("orvaloBanner");
    container_->setPosition(p.x, p.y);
    hitArea_ = std::make_shared<engine::Container>();
    hitArea_->setName("hitArea");
    hitArea_->graphics().beginFill(0xFF0000, 0);
    hitArea_->graphics().drawRect(0, 0, p.containerWidth, p.containerHeight);
    hitArea_->graphics().endFill();
    hitArea_->setPosition(p.containerX, p.containerY);
    host.addChild(container_);
}

void BannerStrip::buildVersion1() {
    const auto& p = placement_;
    auto host = p.host.lock();
    OrValo::sendBannerImpression(current_);
    bool horizontal = p.type == "horizontal";
    // Across for a horizontal strip, down for a vertical one, with at least 5 units to spare.
    double along = horizontal ? p.containerWidth : p.containerHeight;
    double across = horizontal ? p.containerHeight : p.containerWidth;
    double t = p.thumbSize;
    // For a strip 305 long and 90 across with no thumb size given, t is first (305 - 5) / 3 = 100,
    // then cut to 90. The gap s is (305 - 270) / 4 = 8.75, the same before, between and after the
    // icons.
    if (t == 0 || 3 * t > along) t = (along - 5) / 3;
    if (t > across) t = across;
    double s = (along - 3 * t) / 4;
    for (auto& frame : currentFrames_) frame->setSize(t);

    makeStrip(*host);
    for (Background* background : {backgroundH_.get(), backgroundV_.get()})
        if (background) background->sizeTo(p.width, p.height);
    if (auto& background = horizontal ? backgroundH_ : backgroundV_) container_->addChild(background);
    container_->addChild(hitArea_);
    double step = t + s;
    // This comes out equal to s: in the example the icons start at 8.75, 107.5 and 206.25, and the
    // last ends 8.75 before the edge.
    double offset = (along - 3 * step + s) / 2;
    // Counting down adds the first icon last, on top of the others. Fewer than three icons still
    // take the places of a full row, from its start.
    for (size_t i = std::min<size_t>(3, currentFrames_.size()); i-- > 0;) {
        auto& frame = currentFrames_[i];
        double a = step * double(i) + offset, b = (across - t) / 2;
        frame->setPosition(horizontal ? a : b, horizontal ? b : a);
        hitArea_->addChild(frame);
    }
}

void BannerStrip::buildVersion2() {
    auto host = placement_.host.lock();
    makeStrip(*host);
    container_->addChild(hitArea_);
    if (!carousel_) makeCarousel();
    placeCarousel();
    container_->addChild(carousel_);
    // Each build counts as a new showing, so every game may report its impression once more.
    impressions_.clear();
    pause_ = 0;
    time_ = 0;
    index_ = 0;
    showGame(0);
}

void BannerStrip::makeCarousel() {
    const engine::Library* library = OrValo::library();
    carousel_ = library ? library->create<engine::Clip>("McOrvaloBanner") : nullptr;
    if (!carousel_) {
        OrValo::log("banner carousel: no symbol McOrvaloBanner; the carousel is empty");
        // An empty clip stands in, so later code finds no children and skips them, and the symbol
        // is not looked up at every build.
        carousel_ = std::make_shared<engine::Clip>();
    }
    carousel_->setName("McOrvaloBanner");
    std::weak_ptr<char> token = alive_;
    for (auto [name, step] : {std::pair{"btnRight", 1}, std::pair{"btnLeft", -1}}) {
        auto button = carousel_->getChild<engine::DisplayObject>(name);
        if (!button) continue;
        ButtonFeedback::attach(button);
        button->addEventListener(engine::PointerEvent::MOUSE_DOWN, [this, token, step](engine::Event&) {
            if (token.expired()) return;
            showGame(step);
            // The pause is set, not added to, so repeated presses restart it. time_ keeps its
            // value meanwhile: a press 2 seconds into a turn delays the next change by a full turn
            // plus what was left of this one.
            pause_ = CAROUSEL_SECONDS;
        });
    }
    if (auto txt = carousel_->getChild<engine::TextField>("txt")) {
        engine::TextFormat bold = txt->defaultTextFormat();
        bold.bold = true;
        txt->setDefaultTextFormat(bold);
        txt->setMouseEnabled(false);
    }
    // Registered once with the carousel itself; a listener added at each build would make the time
    // run faster.
    carouselTick_ = carousel_->addEventListener(engine::Event::ENTER_FRAME, [this, token](engine::Event&) {
        if (!token.expired()) carouselTick();
    });
    if (auto title = carousel_->getChild<engine::TextField>("txtMG"))
        loc::LocORVALO::INS().locText(title, loc::LocORVALO::IDS_TR_MORE_GAMES, 1, true, "caseUp");
}

// The position set is the carousel's top middle, hence the half widths. In a vertical strip 500
// high, a carousel 200 high after scaling starts at 0 for align -1, at 300 for 1 and at 150
// otherwise.
void BannerStrip::placeCarousel() {
    const auto& p = placement_;
    int align = OrValo::bannerAlign();
    double scale = 0;
    if (p.type == "vertical") {
        scale = p.containerWidth / CAROUSEL_WIDTH;
        carousel_->setX(p.width / 2);
        double top = align == -1 ? 0 : align == 1 ? p.height - CAROUSEL_HEIGHT * scale : p.height / 2 - CAROUSEL_HEIGHT / 2 * scale;
        carousel_->setY(top);
    } else {
        // 1.15 times the icons' height, through the carousel's design height.
        scale = p.containerHeight * 1.15 / CAROUSEL_HEIGHT;
        double half = CAROUSEL_WIDTH / 2 * scale;
        carousel_->setX(align == -1 ? half : align == 1 ? p.width - half : p.width / 2);
        carousel_->setY(0);
    }
    carousel_->setScale(scale);
}

// An object's own visible flag says nothing of its ancestors, so the whole chain up to the root is
// checked.
bool BannerStrip::carouselOnStage() const {
    if (!carousel_ || !carousel_->stage()) return false;
    for (const engine::DisplayObject* o = carousel_.get(); o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

void BannerStrip::carouselTick() {
    if (OrValo::inBackground() || !carouselOnStage()) return;
    // The step comes from the stage's nominal rate, not from a clock: about 0.0167 seconds at 60
    // frames per second. The small addition keeps a rate of 0 from dividing by zero.
    double dt = 1 / (carousel_->stage()->frameRate() + 0.001);
    if (pause_ > 0) {
        pause_ -= dt;
        return;
    }
    time_ += dt;
    if (time_ >= CAROUSEL_SECONDS) {
        time_ = 0;
        showGame(1);
    }
}

// Moves by `step` and fills the carousel for the game reached; 0 refreshes the present one and
// restarts the bee and fx clips. `effect` governs the osv clip alone.
void BannerStrip::showGame(int step, bool effect) {
    const auto& games = Ids::field(current_, "games");
    if (!carousel_ || !games.is_array() || games.empty()) return;
    auto bee = carousel_->getChild<engine::Clip>("bee");
    auto fx = carousel_->getChild<engine::Clip>("fx");
    if (step == 0 && bee) {
        bee->gotoAndPlay(1);
        if (fx) fx->gotoAndPlay(1);
    }
    int count = int(games.size());
    index_ += step;
    // One wrap is enough because steps are -1, 0 or 1: with three games, 2 + 1 goes to 0 and 0 - 1
    // goes to 2.
    if (index_ >= count) index_ = 0;
    if (index_ < 0) index_ = count - 1;
    const json& game = games[size_t(index_)];

    std::shared_ptr<Frame1> icon;
    std::string key = gameKeyOf(game);
    for (size_t i = 0; i < std::min<size_t>(3, currentFrames_.size()); ++i) {
        // Detaching the frames first leaves no earlier game's icon behind, even when no frame
        // matches this one.
        currentFrames_[i]->removeFromParent();
        if (currentFrames_[i]->campaign_id() + "_" + currentFrames_[i]->game_id() == key) icon = currentFrames_[i];
    }
    if (auto txt = carousel_->getChild<engine::TextField>("txt")) {
        const auto& name = Ids::field(game, "name");
        loc::LocORVALO::INS().writeInArea(txt, engine::Utf8::upper(name.is_string() ? name.get<std::string>() : ""), 1,
                                          NAME_SIZE);
    }
    // insert() reports true only for a key not seen since the last build, so further rounds and
    // refreshes send nothing.
    if (impressions_.insert(key).second) OrValo::sendBannerGameImpression(game);
    auto icoCont = carousel_->getChild<engine::Container>("icoCont");
    if (icon && icoCont) {
        icon->setSize(CAROUSEL_ICON);
        icon->setPosition(0, 0);
        icoCont->addChild(icon);
    }
    if (auto osv = icoCont ? icoCont->getChild<engine::Clip>("osv") : nullptr; effect && osv) {
        // The icon was just added on top, so the effect has to be raised above it.
        icoCont->setChildIndex(*osv, icoCont->numChildren() - 1);
        osv->gotoAndPlay(1);
    }
}

// A frame of the batch still waiting is not among currentFrames_ and changes nothing. The refresh
// shows the game at index_, whichever frame loaded, and leaves out the osv effect.
void BannerStrip::iconLoaded(Frame1& frame) {
    if (!carouselOnStage()) return;
    for (auto& shown : currentFrames_)
        if (shown.get() == &frame) return showGame(0, false);
}

// With the grown-up gate on, the game hears of the click, the click is reported and the store
// opens only once a grown-up answered; a refused gate does none of it.
void BannerStrip::frameClicked(Frame1& frame) {
    // Game and market are captured by value, without the strip or the frame, so the answer may
    // come after hide() has dropped both.
    OrValo::afterGrownUp([game = frame.game(), market = frame.market()] {
        engine::Event clicked(OrValo::BANNER_CLICKED);
        OrValo::DISPACHER.dispatchEvent(clicked);
        OrValo::sendBannerClick(game);
        OrValo::openStoreLink(market);
    });
}

// Cancels a waiting show() as well, whose `then` is then not called. The prepared batch and the
// carousel are kept, so a later show() can still use them; its refresh starts the stopped clips
// again.
void BannerStrip::hide() {
    pending_.cancel();
    current_ = json();
    for (auto& frame : currentFrames_) frame->removeFromParent();
    currentFrames_.clear();
    if (carousel_) {
        for (const char* name : {"bee", "fx"})
            if (auto clip = carousel_->getChild<engine::Clip>(name)) clip->stop();
    }
    removeStrip();
}

// Only the container and hit area are released; frames, backgrounds and carousel have owners of
// their own here and can join the next strip. With no strip built, it does nothing.
void BannerStrip::removeStrip() {
    if (hitArea_) hitArea_->removeFromParent();
    if (container_) container_->removeFromParent();
    container_.reset();
    hitArea_.reset();
}

}  // namespace game::orvalo
