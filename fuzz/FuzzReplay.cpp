// Runs a fuzz target without libFuzzer: every file of a corpus folder, then a fixed number of
// inputs mutated from them with a seeded generator, so the run is the same every time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The fuzz target linked into this program defines this function; its result is ignored here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> readCorpus(const std::filesystem::path& dir) {
    std::vector<std::string> inputs;
    std::error_code ec;
    // With the error code, a folder that can't be opened yields no entries instead of throwing.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One empty input keeps the list non-empty, which the `% corpus.size()` picks rely on.
    if (inputs.empty()) inputs.emplace_back();
    return inputs;
}

// Works on its own copy of the input and makes 1 to 8 random edits, so the corpus stays unchanged.
std::string mutate(std::string s, std::mt19937& rng, const std::vector<std::string>& corpus) {
    int edits = 1 + int(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        // May equal the size: an insertion then appends, while the erase, overwrite and repeat
        // cases do nothing.
        size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 5) {
            case 0: s.insert(s.begin() + at, char(rng() % 256)); break;
            case 1: if (!s.empty() && at < s.size()) s.erase(at, 1 + rng() % 4); break;
            case 2: if (at < s.size()) s[at] = char(rng() % 256); break;
            case 3: {  // splice a piece of another input
                const std::string& other = corpus[rng() % corpus.size()];
                // Avoids a modulo by zero; the edit is used up without a change.
                if (other.empty()) break;
                size_t from = rng() % other.size();
                // Takes 1 to 32 bytes, fewer if the other input ends sooner.
                s.insert(at, other.substr(from, 1 + rng() % 32));
                break;
            }
            // Repeats a piece in place: "abcd" at 1 with length 2 becomes "abcbcd".
            default: if (at < s.size()) s.insert(at, s.substr(at, 1 + rng() % 16)); break;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS]\n", argv[0]);
        return 2;
    }
    auto corpus = readCorpus(argv[1]);
    long mutations = argc > 2 ? std::stol(argv[2]) : 1000;
    for (auto& input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // The fixed seed makes the generator give the same sequence in every run.
    std::mt19937 rng(12345);
    for (long i = 0; i < mutations; ++i) {
        std::string input = mutate(corpus[rng() % corpus.size()], rng, corpus);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    // Reached only if no call to the target ended the process.
    std::printf("%zu corpus inputs and %ld mutations ran cleanly\n", corpus.size(), mutations);
    return 0;
}
