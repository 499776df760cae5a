#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// Implemented by components that hear the animation events of the Animator on their object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(const std::string& name) = 0;
};

// Plays the states of an AnimatorController on its object and the children the tracks name, once a
// frame (its update). Transitions whose bool conditions hold start by themselves; play and crossFade
// switch by name. Events fire when the playing state passes their time, on every
// AnimationEventReceiver of the object and on the listeners.
class Animator : public Component {
public:
    std::unique_ptr<Component> clone() const override;
    using PropertySetter = std::function<void(GameObject& target, float value)>;

    float speed = 1;

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Starts the state at the normalised time (0 = its start). Unknown names are logged and ignored.
    void play(std::string_view state, float normalizedTime = 0);
    // Blends from the current pose into the state over `duration` seconds (0 switches at once).
    void crossFade(std::string_view state, float duration, float normalizedTime = 0);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view name) const { return current_ == name; }
    float normalizedTime() const;
    bool isInTransition() const { return fadeDuration_ > 0; }

    int addEventListener(std::function<void(const std::string&)> listener);
    void removeEventListener(int id);

    // Animated properties beyond the transform ones (a renderer's colour, say).
    static void registerProperty(std::string name, PropertySetter setter);

    // Moves the animation on by `seconds` (the engine calls it through update with the frame time).
    void advance(float seconds);

protected:
    void start() override;
    void update() override;

private:
    void switchTo(const AnimatorController::State& s, float normalizedTime, float duration);
    void apply();
    void fireEvents(const AnimationClip& clip, float from, float to);
    void checkTransitions();
    void applyAsset(GameObject& target, const AnimationTrack& track, const std::string& asset);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string current_;
    const AnimatorController::State* state_ = nullptr;
    const AnimatorController::State* previous_ = nullptr;
    float time_ = 0;
    float previousTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListener_ = 0;
    std::map<const AnimationTrack*, std::string> shownAssets_;
};

} // namespace platform
