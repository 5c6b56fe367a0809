// hueshape-synth OUTPUT_DIR: synthesizes every sound effect and music loop of the game into OUTPUT_DIR.
#include <iostream>

#include "Output.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hueshape-synth OUTPUT_DIR\n";
        return 2;
    }
    return synth::WriteAll(argv[1], std::cout) ? 0 : 1;
}
