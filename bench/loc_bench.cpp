// The localisation engine's fitting: the plain measuring of every partial line (BM_FitLiteral)
// against the engine's (BM_FitFast) over the game's fields in all 27 languages, and a change of
// language that refits the 40 fields of a typical play (BM_LanguageChange, target at most 50 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Benchmarks link only the engine library, so the localisation sources come in here.
#include "game/app/Platform.cpp"
#include "game/localization/FastTextFit.cpp"
#include "game/localization/LanguageTable.cpp"
#include "game/localization/LiteralTextFit.cpp"
#include "game/localization/LocORVALO.cpp"
#include "game/localization/Localization.cpp"
#include "game/localization/LocalizationDictionary.cpp"
#include "game/localization/LocalizationGAMETITLE.cpp"
#include "game/localization/LocalizationOrv.cpp"
#include "game/localization/TextFit.cpp"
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

void fitAll(benchmark::State& state, Engines& engines) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < LanguageTable::COUNT; ++i) {
            for (const fitfields::FitField& f : fitfields::all()) {
                Localization& loc = f.crossPromotion ? static_cast<Localization&>(*engines.orv[i]) : *engines.game[i];
                benchmark::DoNotOptimize(fitfields::fill(loc, f));
            }
        }
    }
    state.counters["fields"] = double(LanguageTable::COUNT * fitfields::all().size());
}

void BM_FitLiteral(benchmark::State& state) {
    static Engines engines(true);
    fitAll(state, engines);
}
BENCHMARK(BM_FitLiteral)->Unit(benchmark::kMillisecond);

void BM_FitFast(benchmark::State& state) {
    static Engines engines(false);
    fitAll(state, engines);
}
BENCHMARK(BM_FitFast)->Unit(benchmark::kMillisecond);

void BM_LanguageChange(benchmark::State& state) {
    env();
    LocalizationGAMETITLE loc;
    std::vector<std::shared_ptr<engine::TextField>> shown;
    // The labels of every screen (some shown again on later screens), the preloader and the dialogs.
    while (shown.size() < 40)
        for (const fitfields::FitField& f : fitfields::all())
            if (!f.crossPromotion && shown.size() < 40) shown.push_back(fitfields::fill(loc, f));
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % LanguageTable::COUNT;
        loc.changeLang(*loc.languages()[next]);
    }
    state.counters["fields"] = double(shown.size());
}
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
