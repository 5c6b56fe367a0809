#pragma once
// The sound device on SDL2_mixer. The output opens on a thread of its own, so a machine whose sound
// server is slow to answer (or missing) never holds up the first frame; sounds asked for meanwhile are
// started as soon as it is open. When no real output opens it falls back to SDL's dummy driver, so a
// machine without sound still runs the game, silently. Long clips (music) stream from their file
// instead of being decoded whole; one of them plays at a time.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform::sdl {

class SdlAudioDevice : public engine::AudioDevice {
public:
    // When a real output starts opening: at once, or only when OpenOutputSoon() is called. The
    // opening thread's work (the sound server's libraries and settings) slows the game's thread by
    // several milliseconds, so the window opens it once its first frame is on the screen.
    enum class Opening { AtOnce, WhenAsked };
    // Starts SDL's audio subsystem itself when the application has not. The dummy driver (headless)
    // and the browser open at once whatever is asked.
    explicit SdlAudioDevice(Opening opening = Opening::AtOnce);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // While the output is still opening, sound is taken to be audible: what is played then is kept
    // and started once it is open (or dropped if it turns out to be the dummy driver).
    bool Audible() const override;
    bool Load(AudioClipData& clip, const std::string& file) override;
    void Free(AudioClipData& clip) override;
    int Play(const AudioClipData& clip, float volume, bool loop, int preferredChannel) override;
    void Volume(int channel, float volume) override;
    void Stop(int channel) override;
    void PauseAll(bool paused) override;
    // Starts opening the output when it waits to be asked; does nothing otherwise.
    void OpenOutputSoon();

    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 32;
    // Clips at least this long stream from their file.
    static constexpr float STREAM_SECONDS = 8;

private:
    enum class State { Opening, Open, Closed };
    // A load or a play asked for while the output was opening.
    struct Deferred {
        AudioClipData* clip = nullptr;  // a key only: never read or written off the game's thread
        std::string file;
        bool streamed = false;
        bool play = false;
        float volume = 1;
        bool loop = false;
        int channel = -1;
    };

    void StartOpener();
    // Runs on the opening thread.
    void OpenOutput();
    // The rest run with _mutex held.
    void Settle();
    bool FallBackToDummy();
    void* Native(const AudioClipData& clip) const;
    bool Decode(const std::string& file, bool streamed, void*& native, float& length);
    int Start(void* native, const std::string& what, float volume, bool loop, int preferredChannel);
    void StartDeferred();

    mutable std::mutex _mutex;
    std::thread _opener;
    bool _waitingToOpen = false;  // the opening thread is yet to be started (the game's thread only)
    bool _openerDone = false;
    State _state = State::Opening;
    bool _realOutput = false;  // what the opening thread found
    std::string _openError;
    bool _dummy = false;
    bool _paused = false;
    bool _startedSubsystem = false;
    std::vector<Deferred> _deferred;
    // The sounds of clips loaded while the output was opening.
    std::map<const AudioClipData*, void*> _late;
    // Chunks and streams still loaded, freed when the device goes: cached clips may outlive it at exit.
    std::set<Mix_Chunk*> _chunks;
    std::set<_Mix_Music*> _streams;
    int _streamChannel = -1;  // the source channel the playing stream answers to
};

}  // namespace platform::sdl
