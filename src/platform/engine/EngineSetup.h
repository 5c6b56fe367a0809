#pragma once
namespace platform::engine {
// Connects engine parts that know nothing of each other (layout asks text for its preferred size).
// The application calls it once at start-up; tests that lay out texts call it too.
void InstallDefaultHooks();
}  // namespace platform::engine
