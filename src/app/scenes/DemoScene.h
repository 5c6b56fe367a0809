#pragma once
namespace app {
// A scene that shows every engine part at work: tinted pictures, a growing line, a glow, rich text, and
// a button whose press plays an animation and a sound.
void BuildDemoScene();
}  // namespace app
