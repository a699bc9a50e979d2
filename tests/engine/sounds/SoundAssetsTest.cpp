#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// Checks the committed sound files by analysis, since nobody can listen here: each one must be
// a WAV the mixer plays, last as long as its use needs, be loud enough without clipping, and
// either loop without a click or start and stop at silence.

namespace {

constexpr double kFullScale = 32768.0;

struct SoundCase {
    const char* id;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.id; }

const SoundCase kSounds[] = {
    {"BGM", 20.0, 40.0, true},
    {"ClickSound", 0.04, 0.2, false},
    {"WorkDoneSound", 0.6, 2.0, false},
    {"GoodSound", 0.25, 1.0, false},
    {"CutSound", 0.08, 0.4, false},
    {"PaoPaoSound", 1.0, 4.0, true},
    {"ChongShuiSound", 1.0, 4.0, true},
    {"mocaSound", 0.75, 3.0, true},
    {"XiFaSound", 0.75, 3.0, true},
};

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// The fields of a RIFF/WAVE file's "fmt " chunk and its 16-bit samples (interleaved).
struct Wav {
    std::string error;
    unsigned formatTag = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    std::vector<double> channel(unsigned c) const {
        std::vector<double> out;
        for (std::size_t i = c; i < samples.size(); i += channels) out.push_back(samples[i] / kFullScale);
        return out;
    }
};

Wav readWav(const std::filesystem::path& path) {
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    if (b.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") return {"not a RIFF/WAVE file"};
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return {"chunk " + tag(at) + " runs past the end of the file"};
        if (tag(at) == "fmt " && size >= 16) {
            wav.formatTag = le(b, body, 2);
            wav.channels = le(b, body + 2, 2);
            wav.rate = le(b, body + 4, 4);
            wav.blockAlign = le(b, body + 12, 2);
            wav.bits = le(b, body + 14, 2);
            haveFormat = true;
        } else if (tag(at) == "data") {
            if (!haveFormat) return {"data before fmt"};
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
            return wav;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return {"no data chunk"};
}

double dbfs(double level) { return 20 * std::log10(std::max(level, 1e-12)); }

double percentile(std::vector<double> values, double p) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

constexpr std::size_t kOrder = 16;   // linear predictor
constexpr std::size_t kWindow = 220; // 5 ms loudness windows
constexpr std::size_t kHop = 44;

// Linear predictor coefficients a[0] = 1, a[1..order] fitted to the whole sound
// (autocorrelation method, Levinson-Durbin recursion).
std::vector<double> predictor(const std::vector<double>& x, std::size_t order) {
    std::vector<double> r(order + 1, 0.0);
    for (std::size_t k = 0; k <= order; ++k)
        for (std::size_t i = k; i < x.size(); ++i) r[k] += x[i] * x[i - k];
    std::vector<double> a(order + 1, 0.0);
    a[0] = 1;
    double error = r[0];
    for (std::size_t i = 1; i <= order && error > 0; ++i) {
        double acc = r[i];
        for (std::size_t j = 1; j < i; ++j) acc += a[j] * r[i - j];
        const double k = -acc / error;
        const std::vector<double> previous = a;
        for (std::size_t j = 1; j < i; ++j) a[j] = previous[j] + k * previous[i - j];
        a[i] = k;
        error *= 1 - k * k;
    }
    return a;
}

// How far sample i is from what the samples before it foretell, the sound played round.
double predictionError(const std::vector<double>& x, const std::vector<double>& a, std::size_t i) {
    double e = 0;
    for (std::size_t k = 0; k < a.size(); ++k) e += a[k] * x[(i + x.size() - k) % x.size()];
    return std::abs(e);
}

// Loudness of any stretch of a sound in dBFS, from running sums of squares.
class Loudness {
public:
    explicit Loudness(const std::vector<double>& x) : sums_(x.size() + 1, 0.0) {
        for (std::size_t i = 0; i < x.size(); ++i) sums_[i + 1] = sums_[i] + x[i] * x[i];
    }
    double db(std::size_t from, std::size_t length) const {
        return 10 * std::log10((sums_[from + length] - sums_[from]) / length + 1e-12);
    }

private:
    std::vector<double> sums_;
};

class SoundAssetsTest : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override {
        path = std::filesystem::path(GLINTORA_ASSETS_DIR) / "sounds" / (std::string(GetParam().id) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        wav = readWav(path);
        ASSERT_EQ(wav.error, "") << path;
        ASSERT_GE(wav.channels, 1u);
        ASSERT_GT(wav.frames(), 2u);
    }

    std::filesystem::path path;
    Wav wav;
};

class LoopTest : public SoundAssetsTest {};
class OneShotTest : public SoundAssetsTest {};

TEST_P(SoundAssetsTest, IsSixteenBitPcmThatTheMixerLoads) {
    EXPECT_EQ(wav.formatTag, 1u) << "PCM";
    EXPECT_EQ(wav.bits, 16u);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_LE(wav.channels, 2u);
    EXPECT_EQ(wav.blockAlign, wav.channels * 2);
    EXPECT_EQ(wav.samples.size() % wav.channels, 0u) << "a partial frame at the end";

    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.freq, 44100);
    EXPECT_EQ(length, wav.samples.size() * 2);
    SDL_FreeWAV(buffer);
}

TEST_P(SoundAssetsTest, LastsAsLongAsItsUse) {
    EXPECT_GE(wav.seconds(), GetParam().minSeconds);
    EXPECT_LE(wav.seconds(), GetParam().maxSeconds);
}

// Not clipped (peak under -0.5 dBFS), yet present beside the music (peak over -12 dBFS) and not
// a near-silence with a single spike (RMS over -40 dBFS).
TEST_P(SoundAssetsTest, IsAudibleWithoutClipping) {
    for (unsigned c = 0; c < wav.channels; ++c) {
        const std::vector<double> x = wav.channel(c);
        double peak = 0, energy = 0;
        for (double v : x) {
            peak = std::max(peak, std::abs(v));
            energy += v * v;
        }
        EXPECT_LT(dbfs(peak), -0.5) << "channel " << c;
        EXPECT_GT(dbfs(peak), -12.0) << "channel " << c;
        EXPECT_GT(dbfs(std::sqrt(energy / x.size())), -40.0) << "channel " << c;
    }
}

// A one-shot must start and end at silence (within 1 % of full scale), or it clicks.
TEST_P(OneShotTest, StartsAndEndsAtSilence) {
    for (unsigned c = 0; c < wav.channels; ++c) {
        const std::vector<double> x = wav.channel(c);
        EXPECT_LE(std::abs(x.front()), 0.01) << "channel " << c;
        EXPECT_LE(std::abs(x.back()), 0.01) << "channel " << c;
    }
}

// Played round, a loop's last sample must flow into its first as its own samples flow into one
// another. Each check compares the join with what the sound itself does elsewhere.

// The step from the last sample to the first.
TEST_P(LoopTest, JoinStepIsAnOrdinaryStep) {
    for (unsigned c = 0; c < wav.channels; ++c) {
        const std::vector<double> x = wav.channel(c);
        std::vector<double> steps;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        EXPECT_LE(std::abs(x.front() - x.back()), percentile(steps, 0.999)) << "channel " << c;
    }
}

// How well the samples after the join are foretold by those before it: a broken tone stands out
// there even under noise.
TEST_P(LoopTest, JoinIsAsForeseeableAsTheRest) {
    for (unsigned c = 0; c < wav.channels; ++c) {
        const std::vector<double> x = wav.channel(c);
        const std::vector<double> a = predictor(x, kOrder);
        std::vector<double> inside;
        for (std::size_t i = kOrder; i < x.size(); ++i) inside.push_back(predictionError(x, a, i));
        double atJoin = 0;
        for (std::size_t i = 0; i <= kOrder; ++i) atJoin = std::max(atJoin, predictionError(x, a, i));
        EXPECT_LE(atJoin, percentile(inside, 0.999)) << "channel " << c;
    }
}

// The loudness just before the end against just after the start: a stroke or swell cut short
// at the join shows here.
TEST_P(LoopTest, LoudnessCarriesAcrossTheJoin) {
    for (unsigned c = 0; c < wav.channels; ++c) {
        const std::vector<double> x = wav.channel(c);
        const std::size_t n = x.size();
        const Loudness loudness(x);
        double biggestChange = 0;
        for (std::size_t i = 0; i + 2 * kWindow <= n; i += kHop)
            biggestChange = std::max(biggestChange, std::abs(loudness.db(i, kWindow) - loudness.db(i + kWindow, kWindow)));
        EXPECT_LE(std::abs(loudness.db(n - kWindow, kWindow) - loudness.db(0, kWindow)), biggestChange)
            << "channel " << c;
    }
}

std::vector<SoundCase> soundsThat(bool loop) {
    std::vector<SoundCase> out;
    for (const SoundCase& sound : kSounds)
        if (sound.loops == loop) out.push_back(sound);
    return out;
}

std::string nameOf(const ::testing::TestParamInfo<SoundCase>& info) { return info.param.id; }

INSTANTIATE_TEST_SUITE_P(Sounds, SoundAssetsTest, ::testing::ValuesIn(kSounds), nameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, LoopTest, ::testing::ValuesIn(soundsThat(true)), nameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, OneShotTest, ::testing::ValuesIn(soundsThat(false)), nameOf);

}  // namespace
