/*
 * Plays key-framed clips on an object and its children, with one playing state and, during a fade,
 * the state being left. advance drives a step: it moves the clocks, fires passed events, lets
 * checkTransitions start at most one switch, then has apply write the sampled values. switchTo is
 * the one way into a state and itself fires start events and applies the pose. state_, previous_
 * and the keys of shownAssets_ point into controller_'s data, so they must not outlive it.
 */
#include "platform/render/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/AnimatedProperties.h"

#include <cmath>

namespace platform {

namespace {

std::map<std::string, Animator::PropertySetter, std::less<>>& properties() {
    // Built on the first call, so registerProperty also works during static initialisation.
    // One-axis setters read back the other axis, letting separate x and y tracks share an object.
    static std::map<std::string, Animator::PropertySetter, std::less<>> table = {
        {"localPosition.x", [](GameObject& o, float v) { o.transform().setLocalPosition({v, o.transform().localPosition().y}); }},
        {"localPosition.y", [](GameObject& o, float v) { o.transform().setLocalPosition({o.transform().localPosition().x, v}); }},
        {"localRotation", [](GameObject& o, float v) { o.transform().setLocalRotation(v); }},
        {"localScale", [](GameObject& o, float v) { o.transform().setLocalScale({v, v}); }},
        {"localScale.x", [](GameObject& o, float v) { o.transform().setLocalScale({v, o.transform().localScale().y}); }},
        {"localScale.y", [](GameObject& o, float v) { o.transform().setLocalScale({o.transform().localScale().x, v}); }},
        {"active", [](GameObject& o, float v) { o.setActive(v >= 0.5f); }},
    };
    return table;
}

// Maps the unwrapped state time into the clip: at 2.5 s a looping clip of length 1 gives 0.5, a
// non-looping one holds at 1. The length test keeps fmod from a zero divisor.
float clipTime(const AnimationClip& clip, float t) {
    if (clip.length <= 0) return 0;
    return clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
}

const AnimationTrack* trackOf(const AnimationClip& clip, const AnimationTrack& like) {
    for (const AnimationTrack& t : clip.tracks)
        if (t.path == like.path && t.property == like.property) return &t;
    return nullptr;
}

} // namespace

void Animator::registerProperty(std::string name, PropertySetter setter) { properties()[std::move(name)] = std::move(setter); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bools_.clear();
    state_ = previous_ = nullptr;
    current_.clear();
    if (!controller_) return;
    // Filled before the default state starts, since its start events can run handlers that call
    // setBool.
    for (const auto& [name, value] : controller_->parameters) bools_[name] = value;
    if (const auto* s = controller_->find(controller_->defaultState)) switchTo(*s, 0, 0);
}

void Animator::start() {
    if (!state_ && controller_)
        if (const auto* s = controller_->find(controller_->defaultState)) switchTo(*s, 0, 0);
}

void Animator::update() { advance(Time::deltaTime()); }

void Animator::play(std::string_view name, float normalizedTime) { crossFade(name, 0, normalizedTime); }

void Animator::crossFade(std::string_view name, float duration, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->find(name) : nullptr;
    if (!s) {
        Log::warningf("Animator of '{}' has no state '{}'", objectName(), name);
        return;
    }
    switchTo(*s, normalizedTime, duration);
}

void Animator::switchTo(const AnimatorController::State& s, float normalizedTime, float duration) {
    // A fade begun during another blends from the state that was fading in and drops the older
    // one. With no state playing, the switch is immediate.
    previous_ = duration > 0 ? state_ : nullptr;
    // Must be saved before time_ is overwritten below.
    previousTime_ = time_;
    state_ = &s;
    current_ = s.name;
    time_ = normalizedTime * s.clip.length;
    fadeElapsed_ = 0;
    fadeDuration_ = previous_ ? duration : 0;
    shownAssets_.clear();
    // Events at the very start of the state fire on its first step.
    fireEvents(s.clip, time_ - 1e-6f, time_);
    apply();
}

void Animator::applyAsset(GameObject& target, const AnimationTrack& track, const std::string& asset) {
    // An asset is set when it changes, not every frame.
    auto& shown = shownAssets_[&track];
    if (shown == asset) return;
    shown = asset;
    for (const auto& c : target.components())
        if (auto* p = dynamic_cast<AnimatedProperties*>(c.get()); p && c->isAlive()) p->setAnimatedAsset(track.property, asset);
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        Log::warningf("Animator of '{}' has no parameter '{}'", objectName(), name);
        return;
    }
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
    return state_ && state_->clip.length > 0 ? time_ / state_->clip.length : 0;
}

int Animator::addEventListener(std::function<void(const std::string&)> listener) {
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void Animator::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Animator::advance(float seconds) {
    if (!state_) return;
    const float from = time_;
    // time_ keeps growing past the clip's length; fireEvents counts loops from it, and exit times
    // above 1 depend on it.
    time_ += seconds * speed * state_->speed;
    if (previous_) previousTime_ += seconds * speed * previous_->speed;
    if (fadeDuration_ > 0) {
        // The fade runs on plain seconds, unaffected by either speed.
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) {
            fadeDuration_ = 0;
            previous_ = nullptr;
        }
    }
    const AnimatorController::State* playing = state_;
    fireEvents(playing->clip, from, time_);
    if (state_ != playing) return; // an event handler switched state
    checkTransitions();
    apply();
}

// Covers the times after from, up to and including to, so consecutive steps don't fire an event
// twice at their shared boundary. Time that stands still or runs backwards fires nothing.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty() || to <= from) return;
    // Names are copied out first, because a handler may replace the controller that owns the clip.
    std::vector<std::string> due;
    const float length = clip.length;
    for (const auto& [at, name] : clip.events) {
        if (!clip.loop || length <= 0) {
            if (at > from && at <= to) due.push_back(name);
            continue;
        }
        // Tries the event in the loops the step touches. With length 1, an event at 0.25 and a
        // step from 0.9 to 1.3, cycle 0 gives 0.25 (already past), cycle 1 gives 1.25 and fires,
        // cycle 2 gives 2.25 and ends the search.
        for (float cycle = std::floor(from / length); cycle * length + at <= to; cycle += 1)
            if (cycle * length + at > from) due.push_back(name);
    }
    for (const std::string& name : due) {
        for (const auto& c : gameObject().components())
            if (c->isAlive())
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) r->onAnimationEvent(name);
        // The copy lets a listener add or remove listeners while being called; one removed here
        // still hears the current event.
        const auto listeners = listeners_;
        for (const auto& [id, l] : listeners) l(name);
    }
}

void Animator::checkTransitions() {
    // List order is priority: the first transition that passes is taken and the rest wait for a
    // later step.
    for (const auto& tr : controller_->transitions) {
        if (!tr.from.empty() && tr.from != current_) continue;
        // Keeps a transition from any state from restarting its own target while its conditions
        // hold.
        if (tr.to == current_) continue;
        bool ok = true;
        for (const auto& [name, value] : tr.conditions) ok = ok && getBool(name) == value;
        if (tr.exitTime && normalizedTime() < *tr.exitTime) ok = false;
        if (!ok) continue;
        crossFade(tr.to, tr.duration);
        return;
    }
}

void Animator::apply() {
    if (!state_) return;
    // Weight of the new state: 0.05 s into a 0.2 s fade gives 0.25, so an old value of 10 and a
    // new one of 20 blend to 12.5. Properties the old clip lacks take the new value at once, and
    // assets are not blended.
    const float w = fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1;
    for (const AnimationTrack& track : state_->clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
        if (!target) continue;
        const float t = clipTime(state_->clip, time_);
        if (!track.assets.empty()) {
            if (const std::string* asset = track.sampleAsset(t)) applyAsset(target->gameObject(), track, *asset);
            continue;
        }
        float value = track.sample(t);
        if (previous_ && w < 1)
            if (const AnimationTrack* old = trackOf(previous_->clip, track))
                value = old->sample(clipTime(previous_->clip, previousTime_)) * (1 - w) + value * w;
        // The setter table wins over component properties of the same name.
        if (auto setter = properties().find(track.property); setter != properties().end())
            setter->second(target->gameObject(), value);
        else
            for (const auto& c : target->gameObject().components())
                if (auto* p = dynamic_cast<AnimatedProperties*>(c.get()); p && c->isAlive())
                    p->setAnimatedValue(track.property, value);
    }
}

std::unique_ptr<Component> Animator::clone() const {
    // The copied state pointers stay valid because the copy shares controller_. Listeners belong
    // to the original's subscribers, so they are dropped.
    auto copy = std::make_unique<Animator>(*this);
    copy->listeners_.clear();
    return copy;
}

} // namespace platform
