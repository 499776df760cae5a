/*
 * Adds components to an object from JSON declarations. add checks the "type", looks up its factory
 * and hands over the whole declaration, from which the factory reads its own keys. The map starts
 * with the built-in types, and registerType adds to it or replaces an entry.
 */
#include "platform/ui/UiComponents.h"

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {

using json = nlohmann::json;

// {"type": "Animator", "controller": "Animations/Pulse", "speed": 1}
void animator(GameObject& o, const json& j) {
    // The component is on the object before its settings are read, so an exception further down
    // leaves it there, partly set up.
    auto* a = o.addComponent<Animator>();
    // The default stands in only for a missing key; a value of the wrong type throws.
    a->speed = j.value("speed", 1.0f);
    const std::string path = j.value("controller", std::string());
    if (path.empty()) return;
    auto controller = AnimatorController::load(path);
    if (!controller) throw std::runtime_error("no animator controller '" + path + "'");
    a->setController(std::move(controller));
}

// {"type": "AudioSource", "clip": "Sounds/click.wav", "volume": 1, "loop": false, "playOnAwake": false,
//  "group": "effects" | "music"}
void audioSource(GameObject& o, const json& j) {
    auto* s = o.addComponent<AudioSource>();
    const std::string clip = j.value("clip", std::string());
    // A source may be declared without a clip, but a named clip has to load.
    if (!clip.empty() && !s->setClip(clip)) throw std::runtime_error("no sound '" + clip + "'");
    s->volume = j.value("volume", 1.0f);
    s->loop = j.value("loop", false);
    s->playOnAwake = j.value("playOnAwake", false);
    const std::string group = j.value("group", std::string("effects"));
    // "effects" assigns nothing: the source keeps the group it was created with.
    if (group == "music") s->outputAudioMixerGroup = &AudioMixerGroup::music();
    else if (group != "effects") throw std::runtime_error("bad audio group '" + group + "'");
}

std::map<std::string, UiComponents::Factory, std::less<>>& factories() {
    static std::map<std::string, UiComponents::Factory, std::less<>> table = {
        {"Animator", animator},
        {"AudioSource", audioSource},
    };
    return table;
}

} // namespace

void UiComponents::registerType(std::string type, Factory factory) { factories()[std::move(type)] = std::move(factory); }

bool UiComponents::isRegistered(std::string_view type) { return factories().find(type) != factories().end(); }

void UiComponents::add(GameObject& object, const json& declaration) {
    if (!declaration.is_object() || !declaration.contains("type") || !declaration.at("type").is_string())
        throw std::runtime_error("a component needs a \"type\"");
    const std::string type = declaration.at("type").get<std::string>();
    auto it = factories().find(type);
    if (it == factories().end()) throw std::runtime_error("unknown component type '" + type + "'");
    // A copy, so a factory that registers its own type again does not replace the function that is
    // running.
    const Factory factory = it->second;
    factory(object, declaration);
}

} // namespace platform
