#pragma once
// SIGTERM and SIGINT end the game through its normal quit path. The handler only records which signal
// came; the frame loop sees it between frames and quits from there, so a save in progress is never cut
// short. The handler is good for one signal: a second one ends a program stuck where its frame loop
// no longer runs. The browser has no signals; there both calls do nothing.
namespace platform::sdl {

void InstallQuitSignals();
// The signal received since the handlers were installed, or 0.
int ReceivedQuitSignal();
// "SIGTERM" or "SIGINT", the two handled.
const char* QuitSignalName(int signal);

}  // namespace platform::sdl
