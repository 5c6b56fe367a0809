/*
 * Answers whether motion should be reduced by asking a replaceable source function, or false while
 * none is set; the system's preference is a separate stored flag.
 */
#include "platform/Motion.h"

#include <utility>

namespace platform {

namespace {
std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}
bool systemPrefers = false;
}  // namespace

bool ReducedMotion() { return Source() ? Source()() : false; }

void ReducedMotionSource(std::function<bool()> source) { Source() = std::move(source); }

bool SystemPrefersReducedMotion() { return systemPrefers; }

void SystemPrefersReducedMotion(bool prefers) { systemPrefers = prefers; }

}  // namespace platform
