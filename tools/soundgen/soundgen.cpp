// Writes the game's sounds as 16-bit PCM WAV files into the folder given on the command line.
// Every sound is synthesised here from fixed seeds, so each run writes the same bytes.
//
//   g++ -O2 -std=c++20 tools/soundgen/soundgen.cpp -o /tmp/soundgen && /tmp/soundgen assets/sounds

#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "MusicLoop.h"
#include "OneShots.h"
#include "Signal.h"
#include "Textures.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    using namespace soundgen;
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTPUT_FOLDER\n";
        return 2;
    }
    const std::vector<std::pair<std::string, std::function<Signal()>>> sounds{
        {"BGM", [] { return MusicLoop().render(); }},
        {"ClickSound", oneshots::click},
        {"WorkDoneSound", oneshots::workDone},
        {"GoodSound", oneshots::good},
        {"CutSound", oneshots::cut},
        {"PaoPaoSound", textures::foam},
        {"ChongShuiSound", textures::water},
        {"mocaSound", textures::filing},
        {"XiFaSound", textures::buffing},
    };
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const auto& [id, make] : sounds) {
            const Signal s = make();
            WavWriter::write((folder / (id + ".wav")).string(), s);
            std::cout << id << ".wav  " << s.size() / kRate << " s\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
