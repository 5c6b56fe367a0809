#include "MusicDesigns.h"

#include <stdexcept>

#include "Mastering.h"
#include "Random.h"
#include "Voices.h"

namespace synth {
namespace {

// A chord as the pad plays it (close voicing, around middle C) with its bass note.
struct Chord {
    std::vector<double> tones;
    double bass;
};

// The warm family: one chord a bar, held by the pad, walked through by the arpeggio.
struct WarmScore {
    double bpm;
    double transpose;
    std::vector<Chord> chords;
    std::vector<int> patternA, patternB;  // chord-tone indices per eighth note; 4 = the top tone an octave up
    std::uint32_t seed;
};

Arrangement Warm(const WarmScore& s) {
    Arrangement a;
    a.bpm = s.bpm;
    a.bars = static_cast<int>(s.chords.size());
    a.echoBeats = 0.75;
    a.echoFeedback = 0.38;
    a.roomSize = 0.85;
    a.roomLevel = 1.2;
    Random random(s.seed);

    Part pad{PadVoice({1.2, 2.0, 0.45, 7}), {}, 0.55, 0.0, 0.0, 0.6};
    Part bass{BassVoice(), {}, 0.45, 0.0, 0.0, 0.15};
    Part arp{PluckVoice(0.45), {}, 0.32, 0.25, 0.45, 0.5};
    Part bell{BellVoice(0.9), {}, 0.16, -0.35, 0.5, 0.8};
    for (int bar = 0; bar < a.bars; ++bar) {
        const Chord& c = s.chords[static_cast<std::size_t>(bar)];
        const double top = bar * 4.0;
        for (double t : c.tones) pad.notes.push_back({top, 4.0, t + s.transpose, 0.7});
        bass.notes.push_back({top, 3.5, c.bass + s.transpose, 0.8});
        const std::vector<int>& pattern = bar % 4 < 2 ? s.patternA : s.patternB;
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            const int i = pattern[k];
            if (i < 0) continue;  // a rest
            const double midi = (i == 4 ? c.tones.back() + 12 : c.tones[static_cast<std::size_t>(i)]) + 12;
            // Slightly uneven touch, the way a hand plays: louder on the beat, never mechanical.
            const double accent = k % 2 == 0 ? 0.85 : 0.65;
            arp.notes.push_back({top + 0.5 * static_cast<double>(k), 0.5, midi + s.transpose, accent + 0.1 * random.Unit()});
        }
        // A bell every other bar, on an off-beat, picked from the chord's upper tones.
        if (bar % 2 == 1) {
            const double midi = c.tones[2 + random.Below(2)] + 24;
            bell.notes.push_back({top + 1.5 + static_cast<double>(random.Below(2)), 1.0, midi + s.transpose, 0.8});
        }
    }
    a.parts = {pad, bass, arp, bell};
    return a;
}

// The light family: a soft, low pad and a sparse marimba figure, no bass line to speak of.
struct LightScore {
    double bpm;
    int bars;
    double transpose;
    std::vector<Chord> chords;       // cycled, one a bar
    std::vector<double> onsets;      // eighth-note positions within a bar where the marimba may play
    double density;                  // chance that a possible onset is played
    std::uint32_t seed;
};

Arrangement Light(const LightScore& s) {
    Arrangement a;
    a.bpm = s.bpm;
    a.bars = s.bars;
    a.echoBeats = 0.75;
    a.echoFeedback = 0.3;
    a.roomSize = 0.75;
    a.roomLevel = 1.0;
    Random random(s.seed);

    Part pad{PadVoice({1.5, 1.8, 0.3, 5}), {}, 0.38, 0.0, 0.0, 0.6};
    Part bass{BassVoice(), {}, 0.25, 0.0, 0.0, 0.1};
    Part mallet{MalletVoice(0.22, 0.7), {}, 0.30, -0.2, 0.35, 0.45};
    Part high{PluckVoice(0.35), {}, 0.16, 0.35, 0.5, 0.6};
    for (int bar = 0; bar < a.bars; ++bar) {
        const Chord& c = s.chords[static_cast<std::size_t>(bar) % s.chords.size()];
        const double top = bar * 4.0;
        for (double t : c.tones) pad.notes.push_back({top, 4.0, t + s.transpose, 0.6});
        if (bar % 2 == 0) bass.notes.push_back({top, 7.0, c.bass + s.transpose, 0.6});
        std::size_t last = c.tones.size();
        for (double onset : s.onsets) {
            if (random.Unit() >= s.density) continue;
            // Step to a neighbouring chord tone rather than leaping, so the figure sounds like a tune.
            std::size_t index = last >= c.tones.size() ? random.Below(static_cast<std::uint32_t>(c.tones.size())) : last;
            if (last < c.tones.size()) {
                const bool up = random.Below(2) == 1;
                index = up ? (index + 1 < c.tones.size() ? index + 1 : index - 1) : (index > 0 ? index - 1 : index + 1);
            }
            last = index;
            mallet.notes.push_back({top + 0.5 * onset, 0.5, c.tones[index] + 12 + s.transpose, 0.6 + 0.25 * random.Unit()});
        }
        // An answering high note at the end of every fourth bar rounds off each phrase.
        if (bar % 4 == 3) high.notes.push_back({top + 3.0, 1.0, c.tones.back() + 24 + s.transpose, 0.7});
    }
    a.parts = {pad, bass, mallet, high};
    return a;
}

// F major: Fmaj7, Am7, Bbmaj7, Csus4, Dm7, Am7, Bbmaj7, Gm7/C, turning back to F at the loop.
const std::vector<Chord> WARM_CHORDS = {
    {{53, 57, 60, 64}, 41}, {{52, 57, 60, 64}, 45}, {{53, 57, 58, 62}, 46}, {{53, 55, 60, 65}, 48},
    {{53, 57, 60, 62}, 38}, {{52, 55, 60, 64}, 45}, {{53, 57, 58, 62}, 46}, {{53, 55, 58, 62}, 48},
};

// C major: Cmaj7, Am7, Fmaj7, G6.
const std::vector<Chord> LIGHT_CHORDS = {
    {{55, 59, 60, 64}, 36}, {{55, 57, 60, 64}, 45}, {{53, 57, 60, 64}, 41}, {{55, 59, 62, 64}, 43},
};

Arrangement MainTheme() {
    // 60 beats a minute: a beat is exactly one second, eight bars are 32 s.
    return Warm({60, 0, WARM_CHORDS, {0, 1, 2, 3, 4, 3, 2, 1}, {0, 2, 1, 3, 2, 4, -1, 3}, 0x5EED1000u});
}

Arrangement CasualTheme() {
    // The same warmth a tone lower and a little livelier: 70 beats a minute, 27.4 s.
    return Warm({70, -2, WARM_CHORDS, {0, 2, 3, 4, 3, 2, 1, 2}, {1, 3, 4, 2, 3, 1, 0, -1}, 0x5EED3000u});
}

Arrangement InGame() {
    // 90 beats a minute, twelve bars: 32 s, the four-chord turn three times with a new figure each time.
    return Light({90, 12, 0, LIGHT_CHORDS, {0, 1.5, 3, 4, 5.5, 6}, 0.6, 0x5EED2000u});
}

Arrangement ArcadeTheme() {
    // The light family pushed on: 105 beats a minute, sixteen bars (36.6 s), a busier figure.
    return Light({105, 16, 2, LIGHT_CHORDS, {0, 1, 2, 3, 4, 5, 6, 7}, 0.75, 0x5EED4000u});
}

struct Track {
    const char* name;
    Arrangement (*score)();
};

constexpr Track TRACKS[] = {
    {"MainTheme", MainTheme}, {"InGame", InGame}, {"ArcadeTheme", ArcadeTheme}, {"CasualTheme", CasualTheme}};

}  // namespace

const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Track& t : TRACKS) n.emplace_back(t.name);
        return n;
    }();
    return names;
}

Arrangement MusicArrangement(const std::string& name) {
    for (const Track& t : TRACKS)
        if (name == t.name) return t.score();
    throw std::invalid_argument("No music named " + name);
}

AudioBuffer RenderMusic(const std::string& name) {
    AudioBuffer loop = RenderLoop(MusicArrangement(name));
    MasterMusic(loop);
    return loop;
}

}  // namespace synth
