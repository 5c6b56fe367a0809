#pragma once
// The back ends in use, set by the application at start-up; tests may install fakes.
#include "platform/engine/AudioDevice.h"
#include "platform/engine/FontBackend.h"
#include "platform/engine/GraphicsDevice.h"

namespace platform::engine {

GraphicsDevice* Graphics();
void SetGraphics(GraphicsDevice* device);
FontBackend* Fonts();
void SetFonts(FontBackend* fonts);
AudioDevice* Audio();
void SetAudio(AudioDevice* audio);

}  // namespace platform::engine
