/*
 * Shows the finished hand and turns it into a saved picture or a printed page. After arrival it
 * prepares both in advance through delayed calls: the page part by part, the picture in a drawing
 * step and an encoding step. A tap on save or print uses what was prepared if the scene still
 * matches, and otherwise draws on the spot. Each taking hides this page, which carries the
 * buttons, and shows it again afterwards. Leaving the stage gives back the art holds and drops
 * what was prepared.
 */
#include "game/ui/screens/UIShowPage.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/display/Raster.h"
#include "engine/motion/Timers.h"
#include "engine/motion/Tween.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/PrintJob.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "engine/display/Stage.h"
#include "engine/render/TreeSignature.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/data/Hand.h"
#include "game/orvalo/OrValo.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/ui/widgets/Celebration.h"
#include "game/ui/widgets/ShowPageConfirmation.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::PointerEvent;

namespace {

void click() { SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1); }

std::shared_ptr<engine::Raster> drawPicture(const engine::DisplayObject& root, const engine::Rectangle& area) {
    auto picture = std::make_shared<engine::Raster>(UIShowPage::PICTURE_WIDTH, UIShowPage::PICTURE_HEIGHT, false, 0xFFFFFFFF);
    // Moves the area's corner to the raster's origin: an area starting at x = -20 is drawn shifted
    // by +20, so its edge falls on pixel 0.
    picture->draw(root, engine::Matrix::translation(-area.x, -area.y));
    return picture;
}

bool celebrationPlaying(const RootScene& root) {
    auto celebration = root.getChild<Celebration>("showCelebration");
    return celebration && celebration->playing();
}

}  // namespace

void UIShowPage::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIShowPage::onAdded);
}

void UIShowPage::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UIShowPage::onAdded);
    // The removal listener goes on here and comes off in onRemoved, so setup and teardown each run
    // once per page object.
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &UIShowPage::onRemoved);
    RootScene* root = RootScene::current();
    // The finished hand is only looked at here.
    if (auto hand = root ? root->requireChild<engine::Container>("handMc") : nullptr) {
        hand->setMouseEnabled(false);
        hand->setMouseChildren(false);
    }
    // Read before the box is moved down; read after, the tween would end where it starts, at
    // START_Y.
    double designedY = y();
    setY(START_Y);
    engine::Tween::to(Platform::motion(), shared_from_this(), SLIDE_SECONDS, {.y = designedY, .delay = SLIDE_DELAY});
    listenTo("replayBtn", &UIShowPage::onReplay);
    listenTo("saveBtn", &UIShowPage::onSave);
    listenTo("printBtn", &UIShowPage::onPrint);
    listenTo("moreBtn", &UIShowPage::onMore);
    engine::Log::write("showInterstitialAds");
    if (root && root->adMob) root->adMob->setVisibility(false);
    orvalo::OrValo::showInterstitialAds(*this);
    celebrateArrival();
    // The art is asked for at once and the takes follow at 1.7 and 2 seconds, which gives the
    // cache that long to have the rasters ready.
    holdPrintArt();
    holdPictureArt();
    takePageAheadIn(PRINT_AHEAD_DELAY);
    takePictureAheadIn(PICTURE_AHEAD_DELAY);
}

void UIShowPage::onRemoved(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::REMOVED_FROM_STAGE, this, &UIShowPage::onRemoved);
    if (auto* stage = this->stage()) {
        if (printArt_) stage->artCache().release(printArt_);
        if (pictureArt_) stage->artCache().release(pictureArt_);
        // The page taken ahead is a picture at the printer's resolution.
        if (pageAhead_) stage->artCache().releaseLater(std::move(pageAhead_->bitmap));
    }
    printArt_ = pictureArt_ = 0;
    // A delayed call still due after this does nothing: both takes return without a stage, and
    // encodePictureAhead finds no picture.
    pageAhead_.reset();
    pictureAhead_.reset();
}

double UIShowPage::printScale(const engine::PrintJob& job, const engine::DisplayObject& root) {
    // A page 2100 wide over a stage 700 wide gives 3. The root must be on a stage; the callers
    // test that first.
    return job.pageWidth() / root.stage()->stageWidth();
}

void UIShowPage::holdPrintArt() {
    RootScene* root = RootScene::current();
    if (!root || !root->stage() || !Platform::installed()) return;
    auto job = Platform::services().newPrintJob();
    if (!job->hasPrinter()) return;  // nothing will be printed
    // The page is taken without the button box (and the celebration, which is not yet playing).
    std::vector<engine::ArtCache::Ahead> pieces;
    // The pieces are listed with the box hidden because the page is later taken in that state. The
    // scale is only passed along; the root keeps its own.
    withBoxHidden([&] { pieces = job->bitmapPageArt(*root, pictureArea(*root), printScale(*job, *root)); });
    printArt_ = root->stage()->artCache().hold(std::move(pieces));
}

void UIShowPage::holdPictureArt() {
    RootScene* root = RootScene::current();
    if (!root || !root->stage()) return;
    engine::Rectangle area = pictureArea(*root);
    std::vector<engine::ArtCache::Ahead> pieces;
    withBoxHidden([&] {
        // Shift and size must stay the same as in drawPicture, or the held rasters would be made
        // for another drawing.
        pieces = engine::Renderer::artAhead(*root, engine::Matrix::translation(-area.x, -area.y),
                                            {double(PICTURE_WIDTH), double(PICTURE_HEIGHT)});
    });
    pictureArt_ = root->stage()->artCache().hold(std::move(pieces));
}

template <class Take>
void UIShowPage::withBoxHidden(Take&& take) {
    // The former state is put back rather than plain true, so a box that was already hidden stays
    // hidden.
    bool shown = visible();
    setVisible(false);
    try {
        take();
    } catch (...) {
        // A failed take must not leave the player without buttons, so the box is restored before
        // the error travels on.
        setVisible(shown);
        throw;
    }
    setVisible(shown);
}

template <class Take>
void UIShowPage::asPrinted(RootScene& root, const engine::PrintJob& job, Take&& take) {
    withBoxHidden([&] {
        root.setScale(printScale(job, root));
        try {
            take();
        } catch (...) {
            // The root goes back to 1, not to a remembered value: this relies on 1 being its scale
            // between takes.
            root.setScale(1);
            throw;
        }
        root.setScale(1);
    });
}

engine::DelayedCall UIShowPage::callIn(double seconds, void (UIShowPage::*step)()) {
    // Held weakly, so a call that is due neither keeps the page alive nor runs on one that has
    // gone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    return engine::delayedCall(Platform::motion(), seconds, [weak, step] {
        // shared_ptr has no ->* operator, hence the raw pointer; self keeps the page alive during
        // the step.
        if (auto self = std::static_pointer_cast<UIShowPage>(weak.lock())) (self.get()->*step)();
    });
}

void UIShowPage::takePageAhead() {
    RootScene* root = RootScene::current();
    if (!root || !root->stage() || !stage() || !Platform::installed()) return;
    // The celebration is a child of the root scene and would be drawn into the page, so the take
    // asks again every half second until it is over.
    if (celebrationPlaying(*root)) return takePageAheadIn(RETAKE_DELAY);
    auto job = Platform::services().newPrintJob();
    if (!job->hasPrinter()) return;
    // Worked out before asPrinted changes the root's scale, here as in printPicture: the tap
    // accepts the page only if both areas are equal.
    engine::Rectangle area = pictureArea(*root);
    // The same object stays from tick to tick, since it carries the parts taken so far.
    if (!pageAhead_) pageAhead_.emplace();
    auto part = engine::PrintJob::Part::Failed;
    asPrinted(*root, *job, [&] { part = job->takeBitmapPart(*pageAhead_, *root, area, root->scaleX(), PRINT_AHEAD_PARTS); });
    // The next part on the next tick; a scene that changed meanwhile is taken anew once it rests.
    if (part == engine::PrintJob::Part::Taken) takePageAheadIn(0);
    // Whole and Failed ask for no further call: the page is then either ready or left to the print
    // tap.
    if (part == engine::PrintJob::Part::Changed) takePageAheadIn(RETAKE_DELAY);
}

void UIShowPage::takePageAheadIn(double seconds) {
    // One part at a time, however often it is asked for.
    nextPart_.cancel();
    nextPart_ = callIn(seconds, &UIShowPage::takePageAhead);
}

void UIShowPage::takePictureAhead() {
    RootScene* root = RootScene::current();
    if (!root || !stage()) return;
    if (celebrationPlaying(*root)) return takePictureAheadIn(RETAKE_DELAY);
    try {
        engine::Rectangle area = pictureArea(*root);
        // The signature is taken while the box is still hidden, because pictureOf compares it in
        // that state. The empty string marks the picture as not yet encoded.
        withBoxHidden([&] { pictureAhead_ = PictureAhead{drawPicture(*root, area), area, engine::treeSignature(*root), ""}; });
    } catch (const std::exception& error) {
        pictureAhead_.reset();  // the tap takes it
        engine::Log::write(std::string("[UIShowPage] the picture was not taken ahead: ") + error.what());
        return;
    }
    // Encoded on the next tick: no tick both draws and encodes.
    nextPicture_.cancel();
    nextPicture_ = callIn(0, &UIShowPage::encodePictureAhead);
}

void UIShowPage::encodePictureAhead() {
    // Until this has run pictureTakenAhead() is false, so a save tapped between the two ticks
    // draws its own picture. An empty result from the encoder leaves it false as well.
    if (pictureAhead_) pictureAhead_->jpeg = engine::PictureCodec::encodeJpeg(*pictureAhead_->picture, JPEG_QUALITY);
}

void UIShowPage::takePictureAheadIn(double seconds) {
    nextPicture_.cancel();
    nextPicture_ = callIn(seconds, &UIShowPage::takePictureAhead);
}

std::pair<std::shared_ptr<engine::Raster>, std::string> UIShowPage::pictureOf(RootScene& root,
                                                                              const engine::Rectangle& area) {
    // The caller must have hidden the box already, or the scene would be compared in another state
    // than it was taken in. The signature is computed only once the other tests have passed.
    if (pictureTakenAhead() && pictureAhead_->area == area && pictureAhead_->signature == engine::treeSignature(root))
        return {pictureAhead_->picture, pictureAhead_->jpeg};
    auto picture = drawPicture(root, area);
    return {picture, engine::PictureCodec::encodeJpeg(*picture, JPEG_QUALITY)};
}

void UIShowPage::celebrateArrival() {
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    engine::delayedCall(Platform::motion(), CELEBRATION_DELAY, [weak] {
        RootScene* root = RootScene::current();
        auto self = weak.lock();
        // The page may have left during the delay; the celebration must not then start over
        // another screen.
        if (!self || !root) return;
        auto celebration = root->getChild<Celebration>("showCelebration");
        auto hand = root->getChild<engine::Container>("handMc");
        if (!celebration || !hand) return;
        engine::Rectangle box = hand->getBounds(root);
        // Aims at the middle of the hand: a box at x = 100 that is 400 wide gives 300. The index
        // counts from 0, so size() - 1 picks the last praise.
        celebration->play(box.x + box.width / 2, box.y + box.height / 2, Celebration::PRAISE.size() - 1, true);
    });
}

void UIShowPage::endCelebration() {
    RootScene* root = RootScene::current();
    if (auto celebration = root ? root->getChild<Celebration>("showCelebration") : nullptr) celebration->finish();
}

void UIShowPage::listenTo(const char* name, void (UIShowPage::*handler)(PointerEvent&)) {
    auto button = getChild<engine::Container>(name);
    if (!button) return;
    // A press and a release on the button, wherever on its picture or label.
    button->setMouseChildren(false);
    button->addEventListener(PointerEvent::CLICK, this, handler);
    ButtonFeedback::attach(button);
}

void UIShowPage::onReplay(PointerEvent&) {
    click();
    // Taken off at the first tap, so a second one during the fade cannot reset the hand and start
    // another fade.
    if (auto replay = requireChild("replayBtn")) replay->removeEventListener(PointerEvent::CLICK, this, &UIShowPage::onReplay);
    Hand::getInstance().handResetData();
    Passage::fade(0.05, "start");
}

void UIShowPage::onSave(PointerEvent&) {
    click();
    savePicture();
}

void UIShowPage::onPrint(PointerEvent&) {
    click();
    printPicture();
}

void UIShowPage::onMore(PointerEvent& e) {
    click();
    if (RootScene* root = RootScene::current()) root->btnLinkHandler(&e);
}

engine::Rectangle UIShowPage::pictureArea(const engine::Container& root) const {
    // The stage's corner seen from the root: a root moved 20 to the right gives x = -20, which
    // drawPicture then shifts back.
    engine::Point origin = root.globalToLocal({0, 0});
    return {origin.x, origin.y, double(PICTURE_WIDTH), double(PICTURE_HEIGHT)};
}

void UIShowPage::savePicture() {
    RootScene* root = RootScene::current();
    if (!root || !Platform::installed()) return;
    setVisible(false);  // the buttons are not part of the picture
    // The celebration hangs on the root scene, so hiding this page does not hide it. It has to end
    // before pictureOf compares or draws the scene.
    endCelebration();
    // Starts out as a failure, so an exception or an empty JPEG reaches saveFinished as a picture
    // that was not written.
    engine::SaveFile::Result result{std::nullopt, engine::SaveFile::Failure::NotWritten};
    std::shared_ptr<engine::Raster> picture;
    try {
        std::string jpeg;
        std::tie(picture, jpeg) = pictureOf(*root, pictureArea(*root));
        if (!jpeg.empty()) result = Platform::services().saveFile().store(jpeg, PICTURE_NAME);
    } catch (const std::exception& error) {
        engine::Log::write(std::string("[UIShowPage] saving the picture failed: ") + error.what());
    }
    // Reached after success and failure alike. The confirmation is a child of this page, so the
    // page has to show again before saveFinished uses it.
    setVisible(true);
    saveFinished(result, std::move(picture));
}

void UIShowPage::saveFinished(const engine::SaveFile::Result& result, std::shared_ptr<engine::Raster> picture) {
    auto confirmation = getChild<ShowPageConfirmation>("confirmation");
    RootScene* root = RootScene::current();
    if (!confirmation || !root) return;
    if (!result) return confirmation->saveFailed(result.failure == engine::SaveFile::Failure::NoSpace);
    // Where the picture was taken, in the page's own coordinates.
    engine::Rectangle area = pictureArea(*root);
    // Both corners are converted, so that offset and scale are accounted for. With the page 400
    // down at scale 1, the corners become (0, -400) and (700, 150), again 700 x 550.
    engine::Point from = globalToLocal(root->localToGlobal({area.x, area.y}));
    engine::Point to = globalToLocal(root->localToGlobal({area.right(), area.bottom()}));
    confirmation->saved(std::move(picture), {from.x, from.y, to.x - from.x, to.y - from.y});
}

void UIShowPage::printFinished(bool printed) {
    engine::Event done(printed ? PRINT_DONE : PRINT_FAILED);
    // Listeners hear of either outcome, before the confirmation is touched.
    dispatchEvent(done);
    if (!printed) return;  // a cancelled or failed job is only logged
    if (auto confirmation = getChild<ShowPageConfirmation>("confirmation")) confirmation->printed();
}

void UIShowPage::printPicture() {
    RootScene* root = RootScene::current();
    if (!root || !root->stage() || !Platform::installed()) return;
    endCelebration();
    bool sent = false;
    try {
        engine::Rectangle area = pictureArea(*root);
        auto job = Platform::services().newPrintJob();
        // Refusals are thrown like errors, so each way of failing ends in the one catch below with
        // sent still false.
        if (!job->start()) throw std::runtime_error("the print job did not start");
        // The page draws the root scene's own space: its scale is passed on. It is taken now, or
        // was taken ahead when the scene still shows the same; the PDF is made off the frame and
        // handed off a few ticks later, with the page gone or not.
        asPrinted(*root, *job, [&] {
            // The rest of a page being taken ahead is taken now, if the scene still shows it.
            bool ahead = pageAhead_ && pageAhead_->area == area && pageAhead_->scale == root->scaleX() &&
                         job->takeBitmapPart(*pageAhead_, *root, area, root->scaleX(), 1) == engine::PrintJob::Part::Whole;
            // A page that was not taken ahead, does not match or cannot be completed is drawn here
            // from the scene instead.
            if (!(ahead ? job->addPage(*pageAhead_) : job->addPage(*root, area, root->scaleX(), true)))
                throw std::runtime_error("the page could not be added");
        });
        // The answer can come after the page has left; the weak pointer then skips the report,
        // while a failure is still logged.
        std::weak_ptr<UIShowPage> page = std::static_pointer_cast<UIShowPage>(shared_from_this());
        sent = job->send([page](const std::optional<std::filesystem::path>& path) {
            if (!path) engine::Log::write("the print job could not be sent");
            if (auto self = page.lock()) self->printFinished(path.has_value());
        });
        if (!sent) throw std::runtime_error("the print job could not be sent");
    } catch (const std::exception& error) {
        engine::Log::write(error.what());
    }
    // Covers a job that was never sent; for one that was, the callback above reports the outcome.
    if (!sent) printFinished(false);
}

}  // namespace game
