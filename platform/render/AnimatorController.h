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
    std::string property; // "localPosition.x", "localPosition.y", "localRotation", "localScale", "localScale.x", "localScale.y", "active", one registered with Animator::registerProperty, or one of a component of the object (AnimatedProperties: "alpha", "color.r", "fillAmount", "sprite", ...)
    std::vector<std::pair<float, float>> keys; // (seconds, value), by time
    // For an asset-valued property ("sprite"): the assets, which the keys' values index; such a track
    // holds each key's asset until the next key.
    std::vector<std::string> assets;

    float sample(float t) const;
    // The asset at the time, or null for a track without assets.
    const std::string* sampleAsset(float t) const;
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
//  (a track: {"path": "Icon", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}, or with "assets": ["UI/A", "UI/B"]
//   and keys indexing them)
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
