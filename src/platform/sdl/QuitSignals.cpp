#include "platform/sdl/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace platform::sdl {

namespace {

// A lock-free atomic is the one thing a handler may safely write besides a volatile sig_atomic_t.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

#if !defined(__EMSCRIPTEN__)
extern "C" void RecordQuitSignal(int signal) { received.store(signal); }
#endif

}  // namespace

void InstallQuitSignals() {
#if !defined(__EMSCRIPTEN__)
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal takes the default action. SA_RESTART: a read in progress goes on.
    // The flags are unsigned bits in a signed field: the cast keeps the bit pattern.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

int ReceivedQuitSignal() { return received.load(); }

const char* QuitSignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

}  // namespace platform::sdl
