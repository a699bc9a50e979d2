#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"
#include "engine/geom/Rectangle.h"
#include "engine/motion/DelayedCall.h"
#include "engine/services/PrintJob.h"
#include "engine/services/SaveFile.h"

namespace engine {
class Raster;
}

namespace game {

// The show screen: the finished hand with the button box over it (replayBtn, saveBtn, printBtn,
// moreBtn). The box slides in from below; each arrival asks for the cross-promotion interstitial.
// Save and print take the stage's top-left 700 x 550, with the box hidden for the moment.
class RootScene;

class UIShowPage : public engine::Clip {
public:
    static constexpr double START_Y = 1060;
    static constexpr double SLIDE_SECONDS = 0.6;
    static constexpr double SLIDE_DELAY = 1;
    static constexpr int PICTURE_WIDTH = 700;
    static constexpr int PICTURE_HEIGHT = 550;
    static constexpr int JPEG_QUALITY = 80;
    static constexpr const char* PICTURE_NAME = "glintora .jpg";
    // The celebration over the hand waits for the fade from black to lift.
    static constexpr double CELEBRATION_DELAY = 0.4;
    // Dispatched on the page when a print tapped on it was handed to the printer, or failed.
    static constexpr const char* PRINT_DONE = "print done";
    static constexpr const char* PRINT_FAILED = "print failed";

    // The printed page is taken ahead this long after the page arrives, as soon as the
    // celebration over the hand is over (CELEBRATION_DELAY and its 1.2 s), so that a print tap
    // only hands it to the printer. It is taken a part a tick, so that no tick draws much more
    // than a frame of the page's own drawing; about half a second later it is whole.
    static constexpr double PRINT_AHEAD_DELAY = 1.7;
    static constexpr int PRINT_AHEAD_PARTS = 16;
    // How long taking it waits for a celebration to end or a changed scene to rest.
    static constexpr double RETAKE_DELAY = 0.5;

    // The saved picture and its JPEG are made ahead as well, a tick each, once the celebration is
    // over and the printed page is taken, so that a save tap on a scene that still shows the
    // same only writes the file.
    static constexpr double PICTURE_AHEAD_DELAY = 2;

    void initialize() override;
    // Takes the printed page ahead, its next part now and the others on the ticks after (again
    // later while the celebration plays or when the scene changes on the way); the next print
    // draws its page on the tap after forgetPageTakenAhead().
    void takePageAhead();
    void forgetPageTakenAhead() { pageAhead_.reset(); }
    // Whether a whole page is taken ahead (whether it still shows the scene is told on the tap).
    bool pageTakenAhead() const { return pageAhead_ && pageAhead_->whole(); }
    // Takes the saved picture ahead now (again later while the celebration plays) and encodes it
    // on the next tick; a save tap then writes it when the scene still shows the same.
    void takePictureAhead();
    void forgetPictureTakenAhead() { pictureAhead_.reset(); }
    bool pictureTakenAhead() const { return pictureAhead_ && !pictureAhead_->jpeg.empty(); }
    // The art cache's hold on the print's rasters while the page is shown, 0 for none.
    int printArtHold() const { return printArt_; }

private:
    void onAdded(engine::Event&);
    void onRemoved(engine::Event&);
    // Has the printed page's art made at the print's scale while the page is up, so that the
    // print tap only copies rasters; they are kept until the page leaves.
    void holdPrintArt();
    // The same for the saved picture's art, made in stage units (on a window of another scale
    // the screen's rasters do not serve it).
    void holdPictureArt();
    void listenTo(const char* name, void (UIShowPage::*handler)(engine::PointerEvent&));
    void onReplay(engine::PointerEvent&);
    void onSave(engine::PointerEvent&);
    void onPrint(engine::PointerEvent&);
    void onMore(engine::PointerEvent&);
    void savePicture();
    void printPicture();
    // What the player sees after a save: the picture flying into the album, or the failure look.
    void saveFinished(const engine::SaveFile::Result& result, std::shared_ptr<engine::Raster> picture);
    // How a print tapped here ended, on the game thread: on the tap's frame when the job could not
    // start, on a later tick once the pages are built and handed off. A printed page gets the
    // printer's tick.
    void printFinished(bool printed);
    void celebrateArrival();
    // The celebration over the hand is no part of a picture.
    void endCelebration();
    // The picture area in the root scene's coordinates: the stage's top-left corner onwards.
    engine::Rectangle pictureArea(const engine::Container& root) const;
    // The root scene's scale while a page is taken: the page's width over the stage's.
    static double printScale(const engine::PrintJob& job, const engine::DisplayObject& root);

    // Runs `take` on the root scene as a page is taken: the box hidden, the celebration over, the
    // scene at the print's scale; restores the scene after.
    void takePageAheadIn(double seconds);
    void takePictureAheadIn(double seconds);
    void encodePictureAhead();
    // The picture of `area` with the box hidden and its JPEG ("" when it cannot be encoded):
    // the one taken ahead when the scene still shows it, else drawn and encoded now.
    std::pair<std::shared_ptr<engine::Raster>, std::string> pictureOf(RootScene& root, const engine::Rectangle& area);
    // Runs `take` with the button box hidden, and shows the box as it was after.
    template <class Take>
    void withBoxHidden(Take&& take);
    // A call of `step` on this page in `seconds`, none once the page is gone.
    engine::DelayedCall callIn(double seconds, void (UIShowPage::*step)());
    template <class Take>
    void asPrinted(RootScene& root, const engine::PrintJob& job, Take&& take);

    int printArt_ = 0;    // the art cache's hold on the print's rasters, 0 for none
    int pictureArt_ = 0;  // and on the saved picture's
    std::optional<engine::PrintJob::TakenPage> pageAhead_;
    engine::DelayedCall nextPart_;  // the next call of takePageAhead(), when one is due
    struct PictureAhead {
        std::shared_ptr<engine::Raster> picture;  // never drawn into again once taken
        engine::Rectangle area;
        uint64_t signature = 0;  // of the root scene as the picture was taken
        std::string jpeg;        // "" until encoded
    };
    std::optional<PictureAhead> pictureAhead_;
    engine::DelayedCall nextPicture_;  // the next step of taking the picture ahead, when one is due
};

}  // namespace game
