#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/display/TextField.h"
#include "engine/events/Event.h"
#include "engine/geom/Point.h"
#include "game/localization/LocLanguage.h"
#include "game/localization/Localization.h"

namespace game::loc {

// The language picker: shows the current language's flag and name and, while the pointer is over
// it, fades in a grid of buttons (a flag and a name each) stacked upwards from it. Picking a
// button changes the language through the engine. Its art is the library symbol LocComboBoxMc
// (frame 1 closed, frame 2 open, a `flag` clip and a `txt` field); each button is a LocBtnMc.
class McComboBox : public engine::Clip {
public:
    static constexpr const char* SYMBOL = "LocComboBoxMc";
    static constexpr const char* BUTTON_SYMBOL = "LocBtnMc";
    static constexpr const char* FALLBACK_FLAG = "gg";
    static constexpr double CENTRED_WIDTH = 150;  // the width a centred grid is centred in
    static constexpr double FIRST_ROW_Y = -26;
    static constexpr double ROW_STEP = 23;
    static constexpr double FADE_STEP = 0.5;

    using ChangeLang = std::function<void(const LocLanguage&)>;

    struct Button {
        engine::ClipPtr clip;
        const LocLanguage* lang;
    };

    McComboBox(Localization& engine, ChangeLang changeLang, int columns = 3,
               std::string alignment = Localization::MENU_ALIGNMENT_CENTER);
    ~McComboBox() override;

    // Adds the button of one language, beneath the buttons added before. Its name is fitted
    // when the grid first opens.
    void addLang(const LocLanguage& lang);
    // Shows `lang` as the chosen language: its flag and its name upper-cased.
    void redrawChosenLang(const LocLanguage& lang);

    const std::vector<Button>& buttons() const { return buttons_; }
    const std::shared_ptr<engine::Container>& popUp() const { return popUp_; }
    bool isOpen() const { return open_; }

private:
    void borrowArt();
    void onOver(engine::Event&);
    void onOut(engine::Event&);
    void onEnterFrame(engine::Event&);
    void onAddedToStage(engine::Event&);
    void onRemovedFromStage(engine::Event&);
    void fitNames();
    void pick(const LocLanguage& lang);
    void close();
    // Where the button at `index` goes in the grid (width `w`).
    engine::Point placeOf(std::size_t index, double w) const;
    static engine::ClipPtr makeButton();
    static void wireHover(engine::Clip& button, engine::DisplayObject& msk);
    static void showFlag(const std::shared_ptr<engine::Clip>& flag, const std::string& label, bool fallBack);

    Localization& engine_;
    ChangeLang changeLang_;
    int columns_;
    bool centred_;
    std::shared_ptr<engine::Container> popUp_;
    bool open_ = false;
    bool namesFitted_ = false;
    std::vector<Button> buttons_;
};

}  // namespace game::loc
