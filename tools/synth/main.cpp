// hueshape-synth [--ogg-effects] OUTPUT_DIR: synthesizes every sound effect and music loop of the game
// into OUTPUT_DIR, the effects as WAV files or, with --ogg-effects (the browser's download), as Ogg Vorbis like
// the music, which is then encoded one quality step smaller.
#include <iostream>
#include <string>

#include "Output.h"

int main(int argc, char** argv) {
    const bool oggEffects = argc == 3 && std::string(argv[1]) == "--ogg-effects";
    if (argc != 2 && !oggEffects) {
        std::cerr << "usage: hueshape-synth [--ogg-effects] OUTPUT_DIR\n";
        return 2;
    }
    const auto effects = oggEffects ? synth::EffectFormat::Ogg : synth::EffectFormat::Wav;
    return synth::WriteAll(argv[argc - 1], std::cout, effects) ? 0 : 1;
}
