/*
 * Turns JSON into an immutable controller and samples its tracks. load fetches the asset and hands
 * it to fromJson, which sorts keys and events by time; sample depends on that order. Pointers
 * returned by find and sampleAsset refer into the controller's own vectors and last as long as it
 * does.
 */
#include "platform/render/AnimatorController.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Holds the first value before the first key and the last one after the last key. Between keys (0,
// 0) and (2, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
float AnimationTrack::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto [t0, v0] = keys[i - 1];
        const auto [t1, v1] = keys[i];
        const float span = t1 - t0;
        return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
    }
    return keys.back().second;
}

const std::string* AnimationTrack::sampleAsset(float t) const {
    if (assets.empty() || keys.empty()) return nullptr;
    float index = keys.front().second;
    // Steps instead of blending, since a blend from index 0 to 2 would show asset 1 on the way.
    // With keys (0, 0) and (0.5, 1), t = 0.4 picks asset 0 and t = 0.5 picks asset 1; before the
    // first key, the first key's index applies.
    for (const auto& [at, value] : keys)
        if (at <= t) index = value;
    const long i = std::lround(index);
    // An index outside the list gives null, and the Animator then leaves the shown asset alone.
    return i >= 0 && i < static_cast<long>(assets.size()) ? &assets[static_cast<size_t>(i)] : nullptr;
}

const AnimatorController::State* AnimatorController::find(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& data) {
    // A missing required field or a wrong type throws, so one bad entry rejects the whole asset
    // and no half-filled controller gets out. State names used by transitions are not checked
    // here; the Animator logs an unknown one when it tries to switch.
    try {
        auto c = std::make_shared<AnimatorController>();
        c->defaultState = data.value("defaultState", "");
        if (data.contains("parameters"))
            for (const auto& [name, value] : data.at("parameters").items()) c->parameters[name] = value.get<bool>();
        for (const auto& s : data.at("states")) {
            State state;
            state.name = s.at("name").get<std::string>();
            state.speed = s.value("speed", 1.0f);
            const auto& clip = s.at("clip");
            state.clip.name = state.name;
            state.clip.length = clip.value("length", 1.0f);
            state.clip.loop = clip.value("loop", false);
            for (const auto& t : clip.value("tracks", nlohmann::json::array())) {
                AnimationTrack track;
                track.path = t.value("path", "");
                track.property = t.at("property").get<std::string>();
                for (const auto& k : t.at("keys")) track.keys.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
                // Pairs sort by time, then value, so keys sharing a time end up lower value first,
                // whatever their order in the asset.
                std::sort(track.keys.begin(), track.keys.end());
                for (const auto& a : t.value("assets", nlohmann::json::array())) track.assets.push_back(a.get<std::string>());
                state.clip.tracks.push_back(std::move(track));
            }
            for (const auto& e : clip.value("events", nlohmann::json::array()))
                state.clip.events.emplace_back(e.at("time").get<float>(), e.at("name").get<std::string>());
            std::sort(state.clip.events.begin(), state.clip.events.end());
            c->states.push_back(std::move(state));
        }
        for (const auto& t : data.value("transitions", nlohmann::json::array())) {
            Transition tr;
            tr.from = t.value("from", "");
            tr.to = t.at("to").get<std::string>();
            tr.duration = t.value("duration", 0.0f);
            if (t.contains("exitTime")) tr.exitTime = t.at("exitTime").get<float>();
            // Kept in a named variable because items() refers to the object it is called on, and a
            // temporary would be gone before the loop ran.
            const nlohmann::json conditions = t.value("conditions", nlohmann::json::object());
            for (const auto& [name, value] : conditions.items()) tr.conditions.emplace_back(name, value.get<bool>());
            c->transitions.push_back(std::move(tr));
        }
        // Without a named default, the first listed state is the one that starts.
        if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
        return c;
    } catch (const std::exception& e) {
        Log::errorf("Bad animator data: {}", e.what());
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view assetPath) {
    auto data = Resources::loadJson(assetPath);
    return data ? fromJson(*data) : nullptr;
}

} // namespace platform
