/*
 * Keeps one plain pointer per kind of back end, null until set and never deleted here.
 */
#include "platform/engine/Backends.h"

#include "platform/engine/RenderPass.h"

namespace platform::engine {

namespace {
GraphicsDevice* graphics = nullptr;
FontBackend* fonts = nullptr;
AudioDevice* audio = nullptr;
}  // namespace

GraphicsDevice* Graphics() { return graphics; }
void SetGraphics(GraphicsDevice* device) {
    // Runs while the old device is still the current one; setting the same device again keeps the
    // snapshot.
    if (device != graphics) ForgetScreenSnapshot();
    graphics = device;
}
FontBackend* Fonts() { return fonts; }
void SetFonts(FontBackend* f) { fonts = f; }
AudioDevice* Audio() { return audio; }
void SetAudio(AudioDevice* a) { audio = a; }

}  // namespace platform::engine
