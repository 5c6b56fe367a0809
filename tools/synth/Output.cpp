/*
 * Renders every effect and music loop by name and stores them in the resource folder. WriteAll
 * makes the folders and walks the two name lists; WriteIn clears away the same sound in the other
 * format, and WriteOne picks the encoder from the extension and logs the levels. A failed file
 * doesn't stop the rest, but it does keep the stamp from being written.
 */
#include "Output.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Mastering.h"
#include "MusicDesigns.h"
#include "Ogg.h"
#include "SoundDesigns.h"
#include "Wav.h"

namespace synth {
namespace {

namespace fs = std::filesystem;

double Decibels(double level) { return level > 0 ? 20.0 * std::log10(level) : -999.0; }

bool WriteOne(const fs::path& path, const AudioBuffer& buffer, float oggQuality, std::ostream& log) {
    const bool written = path.extension() == ".ogg" ? WriteOgg(path.string(), buffer, oggQuality)
                                                    : WriteWav(path.string(), buffer);
    if (!written) {
        log << "cannot write " << path.string() << "\n";
        return false;
    }
    log.setf(std::ios::fixed);
    log.precision(2);
    log << path.filename().string() << ": " << buffer.Seconds() << " s, peak " << Decibels(Peak(buffer))
        << " dBFS, loudest 50 ms " << Decibels(LoudestWindowRms(buffer, LOUDNESS_WINDOW)) << " dBFS, RMS "
        << Decibels(Rms(buffer)) << " dBFS\n";
    return true;
}

// Writes one file in the chosen format and removes the other: the game looks for a WAV file first,
// so one left by an earlier run would win over its successor.
bool WriteIn(const fs::path& stem, const std::string& extension, const AudioBuffer& buffer, float oggQuality,
             std::ostream& log) {
    const std::string other = extension == ".ogg" ? ".wav" : ".ogg";
    std::error_code error;
    // concat changes the path in place, hence a fresh copy of the stem each time. With the
    // error_code overload a failed removal doesn't throw.
    fs::remove(fs::path(stem).concat(other), error);
    return WriteOne(fs::path(stem).concat(extension), buffer, oggQuality, log);
}

}  // namespace

bool WriteAll(const std::string& outputDir, std::ostream& log, EffectFormat effects) {
    const fs::path root(outputDir);
    const fs::path sounds = root / "Sounds";
    const fs::path music = root / "Music";
    std::error_code error;
    fs::create_directories(sounds, error);
    fs::create_directories(music, error);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by what is on disk.
    if (!fs::is_directory(sounds) || !fs::is_directory(music)) {
        log << "cannot create the folders under " << root.string() << "\n";
        return false;
    }
    bool ok = true;
    const std::string effectExtension = effects == EffectFormat::Ogg ? ".ogg" : ".wav";
    // The write stands before `&& ok`, so later files are still attempted after a failure.
    for (const std::string& name : SoundNames())
        ok = WriteIn(sounds / name, effectExtension, RenderSound(name), EFFECT_OGG_QUALITY, log) && ok;
    // Music is Ogg in both cases; the effect format only decides its quality.
    const float musicQuality = effects == EffectFormat::Ogg ? DOWNLOAD_MUSIC_OGG_QUALITY : MUSIC_OGG_QUALITY;
    for (const std::string& name : MusicNames())
        ok = WriteIn(music / name, ".ogg", RenderMusic(name), musicQuality, log) && ok;
    if (!ok) return false;
    std::ofstream stamp(sounds / ".stamp", std::ios::trunc);
    stamp << "synthesized\n";
    return static_cast<bool>(stamp);
}

}  // namespace synth
