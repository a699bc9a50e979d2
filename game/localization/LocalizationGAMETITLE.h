/*
 * Keeps the game's string keys in a single macro list that takes another macro and applies it to
 * each name. The class expands the list into constants here, and KEYS() expands it again into a
 * vector, so the two cannot drift apart. Callers reach the engine through instance() and pass a
 * constant to the inherited lookups such as getTxt or locText. A misspelt constant stops the
 * build, whereas a misspelt literal would show up only as a logged lookup while the game runs.
 */
#pragma once

#include <string>
#include <vector>

#include "game/localization/Localization.h"

namespace game::loc {

// The game's string keys in the order of the game's string files. The sixteen story keys carry the
// lines of a story that no screen of this game shows.
#define GLINTORA_GAME_STRING_KEYS(X) \
    X(IDS_TR_GAMENAME) \
    X(IDS_TR_BONUS) \
    X(IDS_TR_PLAY) \
    X(IDS_TR_MORE_GAMES) \
    X(IDS_TR_NEXT) \
    X(IDS_TR_SKIP) \
    X(IDS_TR_PLAY_MORE) \
    X(IDS_TR_SHOW) \
    X(IDS_TR_RESET) \
    X(IDS_TR_REPLAY) \
    X(IDS_TR_PRINT) \
    X(IDS_TR_SAVE) \
    X(IDS_TR_MORE_GIRL_GAMES) \
    X(IDS_TR_HELP) \
    X(IDS_TR_MENU) \
    X(IDS_TR_START) \
    X(IDS_TR_TIME) \
    X(IDS_TR_SCORE) \
    X(IDS_TR_HINT) \
    X(IDS_TR_HINTS) \
    X(IDS_TR_COOKING_GAMES) \
    X(IDS_TR_DRESS_UP_GAMES) \
    X(IDS_TR_TIMES_UP) \
    X(IDS_TR_WELL_DONE) \
    X(IDS_TR_BACK) \
    X(IDS_TR_TRY_AGAIN) \
    X(IDS_TR_ON) \
    X(IDS_TR_OFF) \
    X(IDS_TR_DONE) \
    X(IDS_TR_PLAY_AGAIN) \
    X(IDS_TR_HAPPINESS_BAR) \
    X(IDS_TR_RANDOM) \
    X(IDS_TR_RATE_US) \
    X(IDS_TR_RATE_AND_COMMENT) \
    X(IDS_TR_RATE_NOW) \
    X(IDS_TR_NOT_NOW) \
    X(IDS_TR_DO_NOT_ASK_AGAIN) \
    X(IDS_TR_WALLPAPER_SUCCESS) \
    X(IDS_TR_WALLPAPER_SAVED) \
    X(IDS_TR_LOADING) \
    X(IDS_TR_PLEASE_WAIT) \
    X(IDS_TR_EXIT_THE_GAME) \
    X(IDS_TR_YES) \
    X(IDS_TR_NO) \
    X(IDS_TR_RESUME_THE_GAME) \
    X(IDS_TR_LEAVE_THE_GAME) \
    X(IDS_TR_TAP_HERE_TO_RESUME) \
    X(IDS_TR_TAP) \
    X(IDS_TR_LEVEL) \
    X(IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME) \
    X(IDS_TR_RATE_SORRY_TEXT) \
    X(IDS_TR_RATE_LEAVE_YOUR_MESSAGE) \
    X(IDS_TR_CANCEL) \
    X(IDS_TR_SEND) \
    X(IDS_TR_THANK_YOU) \
    X(IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME) \
    X(IDS_TR_RATE_SEND_COMMENT) \
    X(IDS_TR_RATE_TYPE_YOUR_MESSAGE) \
    X(IDS_TR_HISTORY) \
    X(IDS_TR_LOAD) \
    X(IDS_TR_WALLPAPER) \
    X(IDS_TR_PHOTO_ALBUM) \
    X(IDS_TR_OK) \
    X(IDS_TR_CLOSE) \
    X(IDS_TR_EASY) \
    X(IDS_TR_HARD) \
    X(IDS_TR_MEDIUM) \
    X(IDS_TR_CHOOSE_A_SLOT) \
    X(IDS_TR_CONTINUE) \
    X(IDS_TR_STORE) \
    X(IDS_TR_MARKET) \
    X(IDS_TR_CHOOSE_AN_IMAGE) \
    X(IDS_TR_BACKGROUND) \
    X(IDS_TR_FANTASTIC) \
    X(IDS_TR_FABULOUS) \
    X(IDS_TR_GREAT_JOB) \
    X(IDS_TR_VERY_GOOD) \
    X(IDS_TR_NICE) \
    X(IDS_TR_AMAZING) \
    X(IDS_TR_AWESOME) \
    X(IDS_TR_EXCELLENT) \
    X(IDS_TR_GREAT_WORK) \
    X(IDS_TR_VERY_NICE) \
    X(IDS_TR_OVERWRITE) \
    X(IDS_TR_BEST_SCORE) \
    X(IDS_TR_WORLD_RANKING) \
    X(IDS_TR_RANK) \
    X(IDS_TR_NEWBIE) \
    X(IDS_TR_ROCKY) \
    X(IDS_TR_VETERAN) \
    X(IDS_TR_MASTER) \
    X(IDS_TR_GOD) \
    X(IDS_TR_SUPER_GOD) \
    X(IDS_TR_AVAILABLE_MINIGAMES) \
    X(IDS_TR_CONGRATULATIONS) \
    X(IDS_TR_GAME_OVER) \
    X(IDS_TR_TRASH) \
    X(IDS_TR_PAUSE) \
    X(IDS_TR_GOAL) \
    X(IDS_TR_TARGET) \
    X(IDS_TR_CHOOSE_MODE) \
    X(IDS_TR_CHOOSE_LEVEL) \
    X(IDS_TR_CHOOSE_RECIPE) \
    X(IDS_TR_TAP_TO_EAT) \
    X(IDS_TR_STORY_1) \
    X(IDS_TR_STORY_2) \
    X(IDS_TR_STORY_3) \
    X(IDS_TR_STORY_4) \
    X(IDS_TR_STORY_5) \
    X(IDS_TR_STORY_6) \
    X(IDS_TR_STORY_7) \
    X(IDS_TR_STORY_8) \
    X(IDS_TR_STORY_9) \
    X(IDS_TR_STORY_10) \
    X(IDS_TR_STORY_11) \
    X(IDS_TR_STORY_12) \
    X(IDS_TR_STORY_13) \
    X(IDS_TR_STORY_14) \
    X(IDS_TR_STORY_15) \
    X(IDS_TR_STORY_16) \
    X(IDS_TR_ARCADE_MODE) \
    X(IDS_TR_STEP) \
    X(IDS_TR_BUY) \
    X(IDS_TR_TOTAL_EARNINGS) \
    X(IDS_TR_COINS) \
    X(IDS_TR_SECONDS) \
    X(IDS_TR_EARNINGS) \
    X(IDS_TR_BUY_TIME) \
    X(IDS_TR_DAY) \
    X(IDS_TR_NEW_ITEM) \
    X(IDS_TR_ARE_YOU_SURE) \
    X(IDS_TR_GOAL_OF_THE_DAY) \
    X(IDS_TR_INSTRUCTIONS) \
    X(IDS_TR_WRONG) \
    X(IDS_TR_COMPLETED) \
    X(IDS_TR_COOKING) \
    X(IDS_TR_FACTORY) \
    X(IDS_TR_DECORATING) \
    X(IDS_TR_SHOP) \
    X(IDS_TR_FREE) \
    X(IDS_TR_ARCADE) \
    X(IDS_TR_STATS) \
    X(IDS_TR_INSTALL) \
    X(IDS_TR_PLAY_MODE) \
    X(IDS_TR_PARTY_MODE) \
    X(IDS_TR_LEADERBOARD) \
    X(IDS_TR_FAILED) \
    X(IDS_TR_BEST_TIME) \
    X(IDS_TR_CURRENT_TIME) \
    X(IDS_TR_NEXT_LEVEL) \
    X(IDS_TR_SAVED_SUCCESSFULLY) \
    X(IDS_TR_WALLPAPER_SUCESSFULLY_SET) \
    X(IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK) \
    X(IDS_TR_COMING_SOON) \
    X(IDS_TR_NEW_RECORD) \
    X(IDS_TR_GIVE_UP) \
    X(IDS_TR_MOVES) \
    X(IDS_TR_BEST) \
    X(IDS_TR_NEW)

// The game's string table: the 27 languages of LanguageTable with the files
// "LocalizationGAMETITLE_" + suffix, a picker of 2 columns aligned left, and a constant for every
// key, whose value is its own name.
class LocalizationGAMETITLE : public Localization {
public:
    // The constructor passes this to LanguageTable::registerInto, so it has to match the start of
    // the string files' names. A mismatch does not stop the game: an unreadable file is logged and
    // its language entry stays empty, and the reserve, which is parsed from the first entry, would
    // then be empty as well.
    static constexpr const char* FILE_PREFIX = "LocalizationGAMETITLE";

// The # operator turns the name into a string literal, so IDS_TR_PLAY becomes a constant
// IDS_TR_PLAY with the value "IDS_TR_PLAY". Renaming a key therefore also changes the text that is
// looked up, and the string files must be changed with it. The values are plain char pointers:
// compare them as std::string, since == on two pointers compares addresses.
#define GLINTORA_KEY_CONSTANT(name) static constexpr const char* name = #name;
    // Expands to one public constant per key. A name listed twice would declare the same member
    // twice and fail to compile. To add a key, put a new X(...) line in the list; every line but
    // the last needs its closing backslash, or the macro ends early. Being static constexpr, the
    // constants are implicitly inline and need no definition in a source file.
    GLINTORA_GAME_STRING_KEYS(GLINTORA_KEY_CONSTANT)
#undef GLINTORA_KEY_CONSTANT

    // Registers the languages, chooses one and loads the English file as the reserve.
    LocalizationGAMETITLE();

    // Every key in file order.
    static const std::vector<std::string>& KEYS();

    // The shared engine, created on first use (both names reach the same one).
    static LocalizationGAMETITLE& instance();
    // Keeps no reference of its own, so each call asks the current GameContext again, just as
    // instance() does.
    static LocalizationGAMETITLE& INS() { return instance(); }
};

}  // namespace game::loc
