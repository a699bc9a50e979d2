// The localisation engine's fitting: the plain measuring of every partial line (BM_FitLiteral)
// against the engine's (BM_FitFast, target at least 10 times faster) over the game's fields in all
// 27 languages, and a change of language that refits the 40 fields of a typical play
// (BM_LanguageChange, target at most 50 ms).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/localization/LanguageTable.h"
#include "game/localization/fit/LiteralTextFit.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/fit/MeasureGlyphs.h"
#include "tests/game/localization/FitFields.h"
#include "tests/game/localization/LocTestEnv.h"

using namespace game::loc;

namespace {

LocTestEnv& env() {
    static LocTestEnv e("en");
    return e;
}

// One engine of each table per language, all measuring one way.
struct Engines {
    std::vector<std::unique_ptr<LocalizationGAMETITLE>> game;
    std::vector<std::unique_ptr<LocORVALO>> orv;

    explicit Engines(bool literal) {
        env();
        for (std::size_t i = 0; i < LanguageTable::COUNT; ++i) {
            game.push_back(std::make_unique<LocalizationGAMETITLE>());
            orv.push_back(std::make_unique<LocORVALO>());
            for (Localization* loc : {static_cast<Localization*>(game.back().get()), static_cast<Localization*>(orv.back().get())}) {
                if (literal) loc->setTextFit(std::make_unique<LiteralTextFit>());
                loc->changeLang(*loc->languages()[i]);
            }
        }
    }
};

// Fits every field of `fields` in every language: the fields are made and registered once, and
// each round fills them again (as a change of language does), so nothing piles up between rounds.
void fitAll(benchmark::State& state, Engines& engines, const std::vector<fitfields::FitField>& fields,
            const std::function<void()>& eachRound = {}) {
    std::vector<std::pair<Localization*, std::shared_ptr<engine::TextField>>> filled;
    for (std::size_t i = 0; i < LanguageTable::COUNT; ++i) {
        for (const fitfields::FitField& f : fields) {
            Localization& loc = f.crossPromotion ? static_cast<Localization&>(*engines.orv[i]) : *engines.game[i];
            filled.emplace_back(&loc, fitfields::fill(loc, f));
        }
    }
    std::size_t k = 0;
    for (auto _ : state) {
        if (eachRound) eachRound();
        for (std::size_t i = 0; i < LanguageTable::COUNT; ++i) {
            for (const fitfields::FitField& f : fields) {
                auto& [loc, tf] = filled[k++ % filled.size()];
                loc->locText(tf, f.key);
                benchmark::DoNotOptimize(tf->y());
            }
        }
    }
    state.counters["fields"] = double(filled.size());
}

Engines& literalEngines() {
    static Engines engines(true);
    return engines;
}

Engines& fastEngines() {
    static Engines engines(false);
    return engines;
}

// The fields in boxes designed around their English texts: the fitting's real work.
void BM_FitLiteral(benchmark::State& state) { fitAll(state, literalEngines(), fitfields::designedForEnglish()); }
BENCHMARK(BM_FitLiteral)->Unit(benchmark::kMillisecond);

void BM_FitFast(benchmark::State& state) { fitAll(state, fastEngines(), fitfields::designedForEnglish()); }
BENCHMARK(BM_FitFast)->Unit(benchmark::kMillisecond);

// The same, each round from an empty glyph cache: what the first fitting in every language costs
// (the fast fit guesses its sizes from the characters' own advances, measured once and kept).
void BM_FitFastFirstUse(benchmark::State& state) {
    fitAll(state, fastEngines(), fitfields::designedForEnglish(), [] { MeasureGlyphs::clearAll(); });
}
BENCHMARK(BM_FitFastFirstUse)->Unit(benchmark::kMillisecond);

// The same with the label and preloader boxes of the current art, roomier: most texts fit at once.
void BM_FitLiteralArtBoxes(benchmark::State& state) { fitAll(state, literalEngines(), fitfields::artBoxes()); }
BENCHMARK(BM_FitLiteralArtBoxes)->Unit(benchmark::kMillisecond);

void BM_FitFastArtBoxes(benchmark::State& state) { fitAll(state, fastEngines(), fitfields::artBoxes()); }
BENCHMARK(BM_FitFastArtBoxes)->Unit(benchmark::kMillisecond);

// One engine with the 40 fields of a typical play: the labels of every screen (some shown again on
// later screens), the preloader and the dialogs; each round changes to the next language.
void languageChange(benchmark::State& state, bool literal) {
    env();
    LocalizationGAMETITLE loc;
    if (literal) loc.setTextFit(std::make_unique<LiteralTextFit>());
    std::vector<std::shared_ptr<engine::TextField>> shown;
    while (shown.size() < 40)
        for (const fitfields::FitField& f : fitfields::designedForEnglish())
            if (!f.crossPromotion && shown.size() < 40) shown.push_back(fitfields::fill(loc, f));
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % LanguageTable::COUNT;
        loc.changeLang(*loc.languages()[next]);
    }
    state.counters["fields"] = double(shown.size());
}

void BM_LanguageChange(benchmark::State& state) { languageChange(state, false); }
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMillisecond);

void BM_LanguageChangeLiteral(benchmark::State& state) { languageChange(state, true); }
BENCHMARK(BM_LanguageChangeLiteral)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
