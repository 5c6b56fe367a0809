/*
 * Measures a finished buffer and applies one gain to all of it. An effect is faded first, then
 * measured on its loudest window; music is measured as a whole and not faded. Both end in the same
 * step, which takes the smaller of the gain that reaches the loudness target and the gain that
 * reaches the peak ceiling.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace synth {

double Peak(const AudioBuffer& buffer) {
    double peak = 0;
    for (double s : buffer.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Rms(const AudioBuffer& buffer) {
    if (buffer.samples.empty()) return 0;
    double sum = 0;
    for (double s : buffer.samples) sum += s * s;
    return std::sqrt(sum / static_cast<double>(buffer.samples.size()));
}

double LoudestWindowRms(const AudioBuffer& buffer, double windowSeconds) {
    const std::size_t ch = static_cast<std::size_t>(buffer.channels);
    const std::size_t frames = buffer.Frames();
    const std::size_t window = static_cast<std::size_t>(std::llround(windowSeconds * buffer.sampleRate));
    // Past this line the window is at least one frame and shorter than the buffer, so i - window
    // below cannot go negative.
    if (window == 0 || frames <= window) return Rms(buffer);
    auto energy = [&](std::size_t frame) {
        double e = 0;
        for (std::size_t c = 0; c < ch; ++c) e += buffer.samples[frame * ch + c] * buffer.samples[frame * ch + c];
        return e;
    };
    // A running sum; it is recomputed now and then so rounding cannot drift over long files.
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) sum += energy(i);
    double best = sum;
    for (std::size_t i = window; i < frames; ++i) {
        if (i % 65536 == 0) {
            sum = 0;
            for (std::size_t j = i - window + 1; j <= i; ++j) sum += energy(j);
        } else {
            // Slides by one frame: with a window of 3, i = 3 adds frame 3 and drops frame 0.
            sum += energy(i) - energy(i - window);
        }
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window * ch));
}

void Scale(AudioBuffer& buffer, double gain) {
    for (double& s : buffer.samples) s *= gain;
}

void FadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t ch = static_cast<std::size_t>(buffer.channels);
    const std::size_t frames = buffer.Frames();
    const auto fadeIn = std::min<std::size_t>(frames, static_cast<std::size_t>(fadeInSeconds * buffer.sampleRate));
    const auto fadeOut = std::min<std::size_t>(frames, static_cast<std::size_t>(fadeOutSeconds * buffer.sampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        double g = 1;
        // Frame 0 gets gain 0. A fade of zero frames never gets here, so nothing is divided by
        // zero.
        if (i < fadeIn) g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(fadeIn));
        // Counted so that the last frame is 0 and ends silent. In a very short buffer both fades
        // can cover a frame, and their gains multiply.
        const std::size_t fromEnd = frames - 1 - i;
        if (fromEnd < fadeOut) g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(fromEnd) / static_cast<double>(fadeOut));
        for (std::size_t c = 0; c < ch; ++c) buffer.samples[i * ch + c] *= g;
    }
}

namespace {
void NormaliseTo(AudioBuffer& buffer, double loudness, double target) {
    const double peak = Peak(buffer);
    // Silence has no gain that would reach the target, so it stays as it is.
    if (loudness <= 0 || peak <= 0) return;
    // Loudness 0.08 and peak 0.5 against a target of 0.16 allow gains of 2 and 1.78; 1.78 wins,
    // and the loudness ends near 0.142.
    Scale(buffer, std::min(target / loudness, PEAK_CEILING / peak));
}
}  // namespace

void MasterEffect(AudioBuffer& buffer) {
    // The fade-in is shorter than any attack so it never softens the start of a note.
    FadeEdges(buffer, 0.0015, 0.01);
    // Measured after the fades, since they can lower both the loudest window and the peak.
    NormaliseTo(buffer, LoudestWindowRms(buffer, LOUDNESS_WINDOW), EFFECT_LOUDNESS);
}

void MasterMusic(AudioBuffer& buffer) { NormaliseTo(buffer, Rms(buffer), MUSIC_LOUDNESS); }

}  // namespace synth
