#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/TextField.h"
#include "game/localization/LocLanguage.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/fit/TextFit.h"

namespace game::loc {

class McComboBox;

// The game's localisation engine: chooses the language (the stored choice, else the device's, else
// the first registered), remembers it in store "localization" key "loc", and puts localised text
// into text fields so that it fits: looked up, case-mapped, shrunk until it fits the field in at
// most a given number of lines, and centred on the field's designed centre. Every field filled is
// remembered, so that a change of language fills them all again.
class Localization : public LocalizationDictionary {
public:
    static constexpr const char* MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr const char* MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr const char* CASE_UP = "caseUp";
    static constexpr const char* CASE_LOW = "caseLow";
    static constexpr const char* CASE_NO = "caseNo";
    static constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";
    static constexpr const char* CASE_UP_FIRST = "caseUpFirst";
    static constexpr double WIDTH_MARGIN = TextFit::WIDTH_MARGIN;
    static constexpr const char* STORE = "localization";
    static constexpr const char* STORE_KEY = "loc";

    using Field = std::shared_ptr<engine::TextField>;

    explicit Localization(int flagColumns = 3, std::string alignment = MENU_ALIGNMENT_CENTER);
    ~Localization() override;

    // Called after every change of language.
    std::function<void()> changeLangEvent;

    // Reads a string file into a new language entry (an unreadable file is logged and leaves the
    // entry empty, so that every key falls back to the reserve).
    void addLanguage(const std::filesystem::path& strFile, const std::string& iconLabel,
                     const std::string& shortCode, const std::string& longName);
    // Applies the stored language, else the device's, else the first entry.
    void loadCookiesOrUseOSlangOrSetDefault();
    // Applies one of this engine's entries: stores its code, parses its file, refills every field.
    void changeLang(const LocLanguage& lang);

    // Puts the text of `dicKey` into `tf`, fitted. The first call for a field fixes its key and
    // settings; later calls only redraw it.
    void locText(const Field& tf, const std::string& dicKey, int maxLine = 3, bool setY = true,
                 const std::string& toCase = CASE_NO, bool toCenter = true);
    // Fits `str` into `tf`, trying `size` (-1: the field's size) first, then smaller sizes.
    void writeInArea(const Field& tf, const std::string& str, int maxLine = 1, double size = -1,
                     bool toCenter = true, bool setY = true, bool fromLoc = false);
    // Wraps the field's text at spaces to the field width; returns the line count.
    int claclLen(engine::TextField& tf, const engine::TextFormat& format) const;
    // Refills every field of locText (last registered first), then redrawAreas.
    void redrawFieldsText();
    // Refits every field of writeInArea with its current text (last registered first).
    void redrawAreas();
    // Refills every field and returns the language picker (none for an engine without one).
    virtual std::shared_ptr<engine::DisplayObject> mcComboBox();

    const LocLanguage* langNow() const { return langNow_; }
    // The language entries in registration order (the picker's buttons).
    const std::vector<std::unique_ptr<LocLanguage>>& languages() const { return arrLang_; }
    // The font-size correction of a language code ("SV" -2, "FR" and "PL" -1, else 0).
    int langSizeAdditive(const std::string& code) const;
    // The width factor of the last fit: 1.1 for fields scaled to 75 or 80 % of their height, else 1.
    double dSclX() const { return dSclX_; }
    int flagColumns() const { return flagColumns_; }
    const std::string& alignment() const { return alignment_; }

    // The measuring strategy of the fitting (FastTextFit unless replaced).
    void setTextFit(std::unique_ptr<TextFit> fit);

protected:
    Localization(const std::string& logLine, int flagColumns, std::string alignment);

    // Hooks for the language picker: a language was registered; the language changed.
    virtual void onLanguageAdded(const LocLanguage&) {}
    virtual void onLanguageChanged(const LocLanguage&) {}

private:
    struct FieldRecord {
        std::string key;
        double centreY = 0;
        int maxLine = 3;
        std::string toCase;
        double startSize = 0;
        bool toCenter = true;
    };
    struct AreaRecord {
        std::string text;
        double centreY = 0;
        int maxLine = 1;
        double startSize = 0;
        bool toCenter = true;
    };
    template <class Record>
    struct Entry {
        Field field;
        std::optional<Record> record;
    };

    std::string storedCode() const;
    void persist(const std::string& code) const;
    std::string textOf(const std::string& key) const;
    static std::string applyCase(const std::string& text, const std::string& toCase);
    // x-to-y scale ratio of the field on the stage.
    static double scaleRatio(const engine::TextField& tf);
    void fit(const Field& tf, const std::string& str, int maxLine, double size, bool toCenter, bool setY,
             bool fromLoc);

    int flagColumns_;
    std::string alignment_;
    const LocLanguage* langNow_ = nullptr;
    std::vector<std::unique_ptr<LocLanguage>> arrLang_;
    std::map<std::string, int> langSizeAdditive_;
    double dSclX_ = 1;
    std::vector<Entry<FieldRecord>> redrawList_;
    std::unordered_map<const engine::TextField*, std::size_t> redrawIndex_;
    std::vector<Entry<AreaRecord>> redrawListAreas_;
    std::unordered_map<const engine::TextField*, std::size_t> areaIndex_;
    std::unique_ptr<TextFit> fit_;
    std::shared_ptr<McComboBox> mcComboBox_;  // the language picker; none for an engine without one
};

}  // namespace game::loc
