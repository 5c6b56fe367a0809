// The sound-length reader: a RIFF WAVE chunk walk or an Ogg stream's first and last pages. Whatever
// the file claims, the reader ends (at once: the fuzzer's time limit is the judge), with a length
// that is a finite number of seconds, or with none and a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/SoundLength.h"

namespace {

const std::string& SoundFile() {
    static const std::string file = fuzz::ScratchFolder() + "/fuzz.wav";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    SoundFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(SoundFile(), std::string(reinterpret_cast<const char*>(data), size));
    const platform::engine::SoundLength length = platform::engine::SoundFileLength(SoundFile());
    FUZZ_CHECK(std::isfinite(length.seconds));
    FUZZ_CHECK(length.seconds >= 0);
    // A length or a reason, never both and never neither.
    FUZZ_CHECK((length.seconds > 0) == length.problem.empty());
    // A WAV's samples are at most the file itself, at one byte a second at the slowest.
    if (size >= 4 && std::string(reinterpret_cast<const char*>(data), 4) == "RIFF")
        FUZZ_CHECK(length.seconds <= static_cast<double>(size));
    return 0;
}
