#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Key-framed values of one property of one object below the animated one ("" is the object itself,
// "Cannon/Muzzle" a path of children), linearly blended between keys.
struct AnimationTrack {
    std::string path;
    std::string property; // "localPosition.x", "localPosition.y", "localRotation", "localScale", "localScale.x", "localScale.y", "active", or one registered with Animator::registerProperty
    std::vector<std::pair<float, float>> keys; // (seconds, value), by time

    float sample(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<std::pair<float, std::string>> events; // (seconds, name), by time
};

// The states, bool parameters and transitions an Animator plays. A data asset:
// {"defaultState": "Idle", "parameters": {"isReady": false},
//  "states": [{"name": "Idle", "speed": 1, "clip": {"length": 1, "loop": true, "tracks": [...], "events": [...]}}],
//  "transitions": [{"from": "Idle" or "" for any state, "to": "Open", "conditions": {"isReady": true},
//                   "duration": 0.1, "exitTime": 1 (optional: wait for that normalised time)}]}
struct AnimatorController {
    struct State {
        std::string name;
        float speed = 1;
        AnimationClip clip;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<std::pair<std::string, bool>> conditions;
        float duration = 0;
        std::optional<float> exitTime;
    };

    std::string defaultState;
    std::map<std::string, bool> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* find(std::string_view name) const;
    // Nothing (with an error line) for a malformed asset.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& data);
    static std::shared_ptr<const AnimatorController> load(std::string_view assetPath);
};

} // namespace platform
