// The privacy page's cleaning (BM_CleanPrivacyPage, target at most 20 ms for a 200 KB page):
// the development server's page, indented and broken with "<br />" as published pages are,
// repeated to 200 KB; and, for comparison, the same steps rescanning the whole text each time.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/privacy/PrivacyPageCleaner.h"

namespace {

const std::string& page200k() {
    static const std::string page = [] {
        std::ifstream in(GLINTORA_DEVSERVER_PAGE);
        std::ostringstream raw;
        raw << in.rdbuf();
        std::string paragraph;
        std::istringstream lines(raw.str());
        for (std::string line; std::getline(lines, line);) paragraph += "    \t" + line + "<br /><br />\n";
        std::string text = "<html><head><title>rules</title></head>\n<body>\n";
        while (text.size() < 200 * 1024) text += paragraph;
        return text + "</body></html>";
    }();
    return page;
}

void BM_CleanPrivacyPage(benchmark::State& state) {
    const std::string& page = page200k();
    for (auto _ : state) benchmark::DoNotOptimize(game::privacy::PrivacyPageCleaner::clean(page));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_CleanPrivacyPage)->Unit(benchmark::kMillisecond);

void BM_CleanPrivacyPageRescanning(benchmark::State& state) {
    const std::string& page = page200k();
    for (auto _ : state) {
        std::string s = page;
        for (int pass = 0; pass < game::privacy::PrivacyPageCleaner::PASSES; ++pass) {
            if (size_t at = s.find("  "); at != std::string::npos) s.erase(at, 2);
            if (size_t at = s.find('\t'); at != std::string::npos) s.erase(at, 1);
            if (size_t at = s.find("<br /><br />"); at != std::string::npos) s.replace(at, 12, "<br />");
            if (size_t at = s.find("<br />"); at != std::string::npos) s.erase(at, 6);
        }
        benchmark::DoNotOptimize(game::privacy::PrivacyPageCleaner::body(s));
    }
}
BENCHMARK(BM_CleanPrivacyPageRescanning)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
