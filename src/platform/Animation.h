#pragma once
// Animators driven by named triggers. A clip keyframes position, scale, rotation and colour/alpha of
// its object (and of named children), and can call named animation events at given times.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {

enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, ColorR, ColorG, ColorB, Alpha, Active };
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Step, BackOut };

struct Keyframe {
    float time = 0;
    float value = 0;
    Easing easing = Easing::EaseInOut;  // how the curve reaches this key from the one before
};

// One animated property of the animator's object, or of a descendant named by target ("" = self).
// Colour and alpha act on the first picture, image or text of the target (light colour for lights).
struct AnimCurve {
    std::string target;
    AnimProperty property = AnimProperty::Alpha;
    std::vector<Keyframe> keys;
};

struct AnimEvent {
    float time = 0;
    std::string name;  // the behaviour operation registered under this name on the animator's object
};

struct AnimationClip {
    std::string name;
    float length = 0;   // seconds; 0 takes the last key's time
    bool loop = false;
    float speed = 1;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;
    // Values the clip writes when it is interrupted or when its object is reset (none: leave as is).
    float Length() const;
};

class Animator : public Component {
public:
    const char* KindName() const override { return "Animator"; }
    // The clip played on a trigger. A trigger with no clip stays pending until cleared.
    Animator& AddClip(AnimationClip clip, const std::string& trigger);
    // A clip that plays whenever no triggered clip is playing (it loops if it is marked so).
    Animator& DefaultClip(AnimationClip clip);

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerPending(const std::string& trigger) const;
    bool Enabled() const { return _enabled; }
    Animator& Enabled(bool enabled);
    // A held animator keeps its pose, its clip and the clip's time until it is let go.
    bool Held() const { return _held; }
    Animator& Held(bool held) { _held = held; return *this; }

    // The clip now playing, or "" between clips.
    const std::string& CurrentClip() const { return _current; }
    bool IsPlaying() const { return !_current.empty(); }
    float ClipTime() const { return _time; }
    // Jump the current clip to its end (values written, events before the end fired).
    void Finish();
    // Drop the current clip and every pending trigger, leaving the pose as it stands: no values
    // written, no events, no completion. A default clip starts again at the next step.
    void Stop();

    // Listeners for every clip of this animator: (clip name).
    Animator& OnClipStart(std::function<void(const std::string&)> f) { _onStart.push_back(std::move(f)); return *this; }
    Animator& OnClipComplete(std::function<void(const std::string&)> f) { _onComplete.push_back(std::move(f)); return *this; }
    // Speed multiplier for every clip.
    float Speed = 1;

    // Advances this animator by dt seconds. The frame loop calls it in the animation step.
    void Step(float dt);

private:
    void Begin(const std::string& clipName);
    void Apply(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::map<std::string, AnimationClip> _clips;       // by clip name
    std::map<std::string, std::string> _triggerToClip;  // trigger -> clip name
    std::vector<std::string> _pending;
    std::optional<std::string> _defaultClip;
    std::string _current;
    float _time = 0;
    bool _enabled = true;
    bool _held = false;
    std::vector<std::function<void(const std::string&)>> _onStart, _onComplete;
};

}  // namespace platform
