/*
 * Keeps a list of languages, the dictionary of the chosen one, and the text fields to redraw when
 * the choice changes. Languages have to be added before loadCookiesOrUseOSlangOrSetDefault can
 * pick one. changeLang refills the dictionary and then redraws the fields recorded by locText and
 * writeInArea. Both of these go through fit, which shrinks the text to its box, corrects the size
 * for the language and can centre the result vertically.
 */
#include "game/localization/Localization.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/services/Services.h"
#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/localization/fit/FastTextFit.h"
#include "game/localization/McComboBox.h"

namespace game::loc {

namespace {

constexpr const char* LOG_LINE = "[Localization v1.73]";

void logError(const std::string& what) {
    engine::Log::write(std::string(LocalizationDictionary::ERROR_PREFIX) + what);
}

// An unreadable file is logged and gives an empty string, so its language is still registered,
// only without texts.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("string file not readable: " + path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Localization::Localization(int flagColumns, std::string alignment)
    : Localization(LOG_LINE, flagColumns, std::move(alignment)) {
    // Made after the delegated constructor has run, because the picker receives this engine;
    // alignment_ is used since the parameter has been moved from.
    mcComboBox_ = std::make_shared<McComboBox>(*this, [this](const LocLanguage& l) { changeLang(l); }, flagColumns_,
                                               alignment_);
}

Localization::Localization(const std::string& logLine, int flagColumns, std::string alignment)
    : flagColumns_(flagColumns),
      alignment_(std::move(alignment)),
      langSizeAdditive_{{"SV", -2}, {"FR", -1}, {"PL", -1}},
      fit_(std::make_unique<FastTextFit>()) {
    engine::Log::write(logLine);
}

Localization::~Localization() = default;

void Localization::setTextFit(std::unique_ptr<TextFit> fit) {
    // A null is ignored because fit_ is called without a check.
    if (fit) fit_ = std::move(fit);
}

void Localization::addLanguage(const std::filesystem::path& strFile, const std::string& iconLabel,
                               const std::string& shortCode, const std::string& longName) {
    // Each language has its own heap allocation, so its address survives growth of the vector;
    // langNow_ and the comparison in changeLang rely on that.
    arrLang_.push_back(std::make_unique<LocLanguage>(LocLanguage{readFile(strFile), iconLabel, shortCode, longName}));
    if (mcComboBox_) mcComboBox_->addLang(*arrLang_.back());
    onLanguageAdded(*arrLang_.back());
}

std::string Localization::storedCode() const {
    try {
        std::optional<nlohmann::json> stored = Platform::services().storage().store(STORE).get(STORE_KEY);
        // A stored value that is absent, empty or not a string gives way to the device language.
        // If either lookup throws, the empty result matches no code and the first language is
        // chosen.
        if (stored && stored->is_string() && !stored->get<std::string>().empty()) return stored->get<std::string>();
        return Platform::services().device().language();
    } catch (const std::exception& e) {
        logError(std::string("no stored or device language: ") + e.what());
        return {};
    }
}

void Localization::persist(const std::string& code) const {
    try {
        engine::KeyValueStore& store = Platform::services().storage().store(STORE);
        store.set(STORE_KEY, code);
        store.flush();
    } catch (const std::exception& e) {
        logError(std::string("language not stored: ") + e.what());
    }
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    if (arrLang_.empty()) return;
    // Only the first two characters count, in upper case: "pt_BR" becomes "PT".
    std::string code = engine::Utf8::upper(engine::Utf8::substr(storedCode(), 0, 2));
    // The later of two entries with one code wins ("EN" is entry 2, "AR" the Arabic entry).
    auto match = std::find_if(arrLang_.rbegin(), arrLang_.rend(), [&](const auto& l) { return l->short_ == code; });
    changeLang(match != arrLang_.rend() ? **match : *arrLang_.front());
}

void Localization::changeLang(const LocLanguage& lang) {
    // Compared by address, so a language with equal contents from another engine is refused.
    auto mine = std::find_if(arrLang_.begin(), arrLang_.end(), [&](const auto& l) { return l.get() == &lang; });
    if (mine == arrLang_.end()) {
        logError("changeLang with a language of another engine: " + lang.short_);
        return;
    }
    langNow_ = mine->get();
    // Automatic choices come through here too, so a language taken from the device is stored and
    // preferred on the next start.
    persist(langNow_->short_);
    // The dictionary must be refilled before the redraw, which looks its texts up there. The event
    // comes last, so that its listeners find everything updated.
    parseAndFillDic(langNow_->strFile);
    redrawFieldsText();
    if (mcComboBox_) mcComboBox_->redrawChosenLang(*langNow_);
    onLanguageChanged(*langNow_);
    if (changeLangEvent) changeLangEvent();
}

// A missing or empty text shows up on screen as its key between exclamation marks.
std::string Localization::textOf(const std::string& key) const {
    std::optional<std::string> text = getTxt(key);
    return text && !text->empty() ? *text : "!!!" + key + "!!!";
}

std::string Localization::applyCase(const std::string& text, const std::string& toCase) {
    if (toCase == CASE_UP) return engine::Utf8::upper(text);
    if (toCase == CASE_LOW) return engine::Utf8::lower(text);
    if (toCase == CASE_UP_FIRST) return engine::Utf8::firstUpper(text);
    if (toCase == CASE_UP_FIRST_ALL) return engine::Utf8::wordsFirstUpper(text);
    return text;
}

double Localization::scaleRatio(const engine::TextField& tf) {
    engine::Matrix m = tf.concatenatedMatrix();
    return m.a / m.d;
}

int Localization::langSizeAdditive(const std::string& code) const {
    auto it = langSizeAdditive_.find(code);
    return it == langSizeAdditive_.end() ? 0 : it->second;
}

void Localization::locText(const Field& tf, const std::string& dicKey, int maxLine, bool setY,
                           const std::string& toCase, bool toCenter) {
    if (!langNow_ || !tf) return;
    try {
        // Taken before fitting changes the size, so a recorded field starts each redraw from its
        // first size and can grow again when the new text is shorter.
        double startSize = tf->getTextFormat().size.value_or(12) + 1;
        auto [at, added] = redrawIndex_.try_emplace(tf.get(), redrawList_.size());
        if (added) redrawList_.push_back({tf, std::nullopt});
        std::optional<FieldRecord>& record = redrawList_[at->second].record;
        // Only the first call for a field can create its record; if that call has setY false, the
        // field is left out of later redraws. The centre is truncated (y 10, height 25 gives 22),
        // and the limit of 999 stays below the 1000 that FastTextFit adds for a cut word.
        if (added && setY) {
            record = FieldRecord{dicKey, std::trunc(tf->y() + tf->height() / 2), std::clamp(maxLine, 1, 999),
                                 toCase, startSize, toCenter};
        }
        // An existing record overrides the arguments of this call, key included, which lets
        // redrawFieldsText pass just the field and key.
        FieldRecord call = record.value_or(FieldRecord{dicKey, 0, maxLine, toCase, startSize, toCenter});
        fit(tf, applyCase(textOf(call.key), call.toCase), call.maxLine, call.startSize, false, false, true);
        // Needs a record, as the centre is 0 without one. With centre 100, text height 40 and
        // ratio 1, y becomes 100 - 2 - 20 = 78.
        if (call.toCenter && record) tf->setY(call.centreY - 2 - tf->textHeight() * scaleRatio(*tf) / 2);
    } catch (const std::exception& e) {
        logError("locText " + dicKey + ": " + e.what());
    }
}

void Localization::writeInArea(const Field& tf, const std::string& str, int maxLine, double size, bool toCenter,
                               bool setY, bool fromLoc) {
    if (!tf) return;
    try {
        fit(tf, str, maxLine, size, toCenter, setY, fromLoc);
    } catch (const std::exception& e) {
        logError("writeInArea: " + std::string(e.what()));
    }
}

void Localization::fit(const Field& tf, const std::string& str, int maxLine, double size, bool toCenter, bool setY,
                       bool fromLoc) {
    engine::TextFormat format = tf->getTextFormat();
    format.bold = true;
    // The box is measured before the text is changed, in whole units.
    const double w = std::trunc(tf->width()), h = std::trunc(tf->height());
    double centreY = tf->y() + h / 2;

    // Three cases: a known area reuses its entry, a new one gets an entry that is filled at the
    // end if setY is true, and a field coming from locText is not added. The pointer leads into
    // the vector, so nothing may append to redrawListAreas_ until its last use.
    std::optional<AreaRecord>* record = nullptr;
    if (auto at = areaIndex_.find(tf.get()); at != areaIndex_.end()) {
        record = &redrawListAreas_[at->second].record;
        setY = false;
    } else if (!fromLoc) {
        areaIndex_.emplace(tf.get(), redrawListAreas_.size());
        redrawListAreas_.push_back({tf, std::nullopt});
        record = &redrawListAreas_.back().record;
    } else {
        setY = false;
    }

    // The extra 1 makes up for the fitter stepping down before its first try: size 20 gives 21,
    // and 20 is tried first. A size of -1 means the field's own size.
    double working = (size == -1 ? format.size.value_or(12) : size) + 1;
    const double startSize = working;
    if (!setY && record && *record) {
        const AreaRecord& r = **record;
        centreY = r.centreY;
        maxLine = r.maxLine;
        // The recorded size already includes the extra 1, so it is not added again.
        working = r.startSize;
        toCenter = r.toCenter;
    }
    if (working < 0) working = 30;

    const double ratio = scaleRatio(*tf);
    const double percent = std::round(ratio * 100);
    // A member, because the public claclLen works with whatever factor the latest fit left here.
    dSclX_ = percent == 75 || percent == 80 ? 1.1 : 1;

    const double finalSize = fit_->shrink(*tf, str, format, working, maxLine, w, h, dSclX_);
    // Applied after fitting: a text that fitted at 20 is shown at 18 in SV and at 19 in FR or PL.
    format.size = finalSize + langSizeAdditive(langNow_ ? langNow_->short_ : "");
    fit_->finishFormat(*tf, format);

    if (setY && record) *record = AreaRecord{tf->text(), centreY, std::clamp(maxLine, 1, 999), startSize, toCenter};
    if (toCenter) tf->setY(centreY - 2 - tf->textHeight() * ratio / 2);
}

int Localization::claclLen(engine::TextField& tf, const engine::TextFormat& format) const {
    // With no practical limit the count runs to the end of the text, and the fitter may leave the
    // field holding the wrapped text.
    return fit_->claclLen(tf, format, dSclX_, std::numeric_limits<int>::max());
}

void Localization::redrawFieldsText() {
    // Testing before the decrement lets the unsigned index stop at 0 without wrapping round.
    for (std::size_t k = redrawList_.size(); k-- > 0;) {
        if (!redrawList_[k].record) continue;
        Field field = redrawList_[k].field;
        std::string key = redrawList_[k].record->key;
        locText(field, key);
    }
    redrawAreas();
}

void Localization::redrawAreas() {
    for (std::size_t k = redrawListAreas_.size(); k-- > 0;) {
        if (!redrawListAreas_[k].record) continue;
        Field field = redrawListAreas_[k].field;
        // Areas have no key, so the text now shown is fitted again rather than translated; the
        // size correction of the new language still applies.
        writeInArea(field, field->text());
    }
}

std::shared_ptr<engine::DisplayObject> Localization::mcComboBox() {
    // Asking for the picker also redraws the recorded fields. The result is null for an engine
    // constructed without one.
    redrawFieldsText();
    return mcComboBox_;
}

}  // namespace game::loc
