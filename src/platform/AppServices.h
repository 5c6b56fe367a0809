#pragma once
// Application services: frame rate, quitting, addresses, platform identity, pause notifications,
// vibration, a repeatable random generator, the UTC clock and the log.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class PlatformKind { Android, IPhone, OSXPlayer, Desktop, Web, Headless };

class Application {
public:
    static int TargetFrameRate();
    static void TargetFrameRate(int fps);
    static bool VSync();
    static void VSync(bool on);
    static void Quit();
    static bool QuitRequested();
    // Opens an http or https address in the browser; anything else is refused with a log line.
    // Headless runs only log the address.
    static bool OpenURL(const std::string& url);
    static PlatformKind Platform();
    static bool IsHeadless();
    static bool IsPaused();
    static void Vibrate();
};

// Uniform integers from one seedable generator that gives the same numbers on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // uniform in [0, 1)
};

// The UTC clock in whole seconds since 1970-01-01 00:00:00 UTC. The driver can set it; it then
// advances with game time.
class Clock {
public:
    static std::int64_t UtcNow();
    static void SetUtc(std::int64_t epochSeconds);
};

// A plain diagnostic line to the platform log.
void Log(const std::string& line);
// Where log lines go (the driver and tests capture them); returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink SetLogSink(LogSink sink);

}  // namespace platform
