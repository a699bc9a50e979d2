#pragma once

#include <memory>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/TextField.h"
#include "game/localization/Localization.h"

// The text fields that the game fills through the localisation engine (the keys it shows, with
// their line limits and case modes), in two sets of boxes: boxes designed around the English
// texts, which every longer language must shrink or wrap into, and the boxes of the current art.
namespace fitfields {

struct FitField {
    bool crossPromotion;  // a LocORVALO key, else a LocalizationGAMETITLE key
    const char* key;
    int maxLine;
    const char* toCase;
    double width, height, size;
    double scaleX = 1;  // of the field's parent: the banner label is squashed
};

// Each box holds its English text at the designed size with a little room.
inline const std::vector<FitField>& designedForEnglish() {
    static const std::vector<FitField> fields{
        {false, "IDS_TR_PLAY", 2, "caseUp", 130, 60, 36},
        {false, "IDS_TR_NEXT", 3, "caseUp", 130, 60, 32},
        {false, "IDS_TR_SHOW", 3, "caseUp", 130, 60, 32},
        {false, "IDS_TR_REPLAY", 3, "caseUp", 140, 60, 32},
        {false, "IDS_TR_MORE_GAMES", 3, "caseUp", 140, 90, 28},
        {false, "IDS_TR_LOADING", 1, "caseUp", 260, 66, 44},
        {false, "IDS_TR_PLEASE_WAIT", 1, "caseNo", 240, 48, 30},
        {false, "IDS_TR_EXIT_THE_GAME", 1, "caseUpFirst", 340, 64, 40},
        {false, "IDS_TR_YES", 1, "caseUp", 110, 56, 36},
        {false, "IDS_TR_NO", 1, "caseUp", 110, 56, 36},
        {false, "IDS_TR_RESUME_THE_GAME", 1, "caseUpFirst", 430, 64, 40},
        {false, "IDS_TR_OK", 1, "caseUp", 110, 56, 36},
        {true, "IDS_TR_MORE_GAMES", 1, "caseUp", 320, 60, 40},
        {true, "IDS_TR_MORE_GAMES", 1, "caseUp", 220, 40, 26, 0.8},
        {true, "IDS_TR_INSTALL", 1, "caseUp", 130, 40, 26},
        {true, "IDS_TR_NEW", 1, "caseUp", 56, 28, 18},
    };
    return fields;
}

// The label, preloader and dialog boxes of assets/symbols; the cross-promotion views have no art
// yet and keep boxes designed for English.
inline const std::vector<FitField>& artBoxes() {
    static const std::vector<FitField> fields = [] {
        std::vector<FitField> f = designedForEnglish();
        f[0] = {false, "IDS_TR_PLAY", 2, "caseUp", 260, 56, 36};
        for (std::size_t i : {1, 2, 3}) f[i] = {false, f[i].key, 3, "caseUp", 260, 56, 32};
        f[4] = {false, "IDS_TR_MORE_GAMES", 3, "caseUp", 260, 56, 28};
        f[5] = {false, "IDS_TR_LOADING", 1, "caseUp", 600, 64, 44};
        f[6] = {false, "IDS_TR_PLEASE_WAIT", 1, "caseNo", 600, 48, 30};
        for (std::size_t i : {7, 10}) f[i] = {false, f[i].key, 1, "caseUpFirst", 640, 64, 40};
        for (std::size_t i : {8, 9, 11}) f[i] = {false, f[i].key, 1, "caseUp", 134, 56, 36};
        return f;
    }();
    return fields;
}

// A fresh field of the given box and designed size, under a parent with the field's scale.
inline std::shared_ptr<engine::TextField> make(const FitField& f) {
    auto parent = std::make_shared<engine::Container>();
    parent->setScaleX(f.scaleX);
    auto tf = std::make_shared<engine::TextField>();
    tf->setWidth(f.width);
    tf->setHeight(f.height);
    tf->setY(40);
    tf->setMultiline(true);
    engine::TextFormat format;
    format.size = f.size;
    format.align = engine::TextAlign::Center;
    tf->setDefaultTextFormat(format);
    tf->setText("label");
    parent->addChild(tf);
    return tf;
}

// Fills a fresh field through the engine's text call (the engine keeps the field registered).
inline std::shared_ptr<engine::TextField> fill(game::loc::Localization& loc, const FitField& f) {
    auto tf = make(f);
    loc.locText(tf, f.key, f.maxLine, true, f.toCase);
    return tf;
}

}  // namespace fitfields
