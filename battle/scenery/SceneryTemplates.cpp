/*
 * Turns JSON scenery data into game objects and offers the small helpers that the scenery classes
 * share. registerBuilders hands one build function per template type to the resource system, which
 * has to happen before place instantiates such a template. Each builder receives a fresh object
 * and its data, and fills it with components and children. Several components later find their
 * parts by child index or component order, so the order of creation in the builders matters.
 */
#include "battle/scenery/SceneryTemplates.h"

#include "battle/scenery/Cable.h"
#include "battle/scenery/ENV_07_PrisonWatchTowers_Rotation.h"
#include "battle/GameplayManager.h"
#include "battle/scenery/Pole.h"
#include "battle/scenery/SceneryRandom.h"
#include "battle/scenery/StreetLamp.h"
#include "battle/scenery/TrainAudioSourceHelper.h"
#include "battle/scenery/Tree.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweening.h"

namespace {

using nlohmann::json;
using platform::GameObject;
using platform::Vector2;

using platform::JsonFields::number;
using platform::JsonFields::text;

Vector2 vec(const json& data, const char* key, Vector2 fallback = {}) {
    return platform::JsonFields::vector2(data, key, fallback);
}

platform::Color color(const json& data, const char* key, platform::Color fallback) {
    // A text that does not parse as a hex colour gives the fallback instead of failing.
    return platform::Color::fromHex(text(data, key)).value_or(fallback);
}

void sprite(GameObject& o, const std::string& path, int order) {
    // An empty path adds no renderer at all, so a prop can be an invisible holder for its
    // children.
    if (path.empty()) return;
    auto* r = o.addComponent<platform::SpriteRenderer>();
    r->setSprite(path);
    r->sortingOrder = order;
}

void sound(GameObject& o, const std::string& clip) {
    auto* source = o.addComponent<platform::AudioSource>();
    // The audio source is added even without a clip; buildTrain relies on this to keep its sources
    // at fixed positions.
    if (!clip.empty()) source->setClip(clip);
}

// A resting body on the scenery layer, which falls once it is simulated.
void fallingBody(GameObject& o, Vector2 size) {
    o.layer = SceneryTemplates::sceneryLayer;
    // The loop covers all 32 layers, the scenery layer itself included, so falling props pass
    // through each other too. The setting belongs to the layer pair, so repeating it for every
    // prop changes nothing further.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != platform::LayerMask::Ground) platform::Physics2D::ignoreLayerCollision(o.layer, layer);
    auto* body = o.addComponent<platform::Rigidbody2D>();
    // The body stays out of the simulation until destroyPole or destroyLamp switches it on;
    // otherwise the prop would fall as soon as it is placed.
    body->setSimulated(false);
    o.addComponent<platform::BoxCollider2D>()->setSize(size);
}

void buildEffect(GameObject& o, const json& data) {
    auto* particles = o.addComponent<platform::ParticleSystem>();
    particles->duration = number(data, "duration", 1);
    particles->startLifetime = number(data, "lifetime", 1);
    particles->startSpeed = number(data, "speed", 2);
    particles->spreadAngle = number(data, "spread", 30);
    particles->gravityModifier = number(data, "gravity", 0);
    particles->emissionRate = number(data, "rate", 10);
    // The cast drops any fraction, so a burst of 12.7 gives 12 particles.
    particles->burstCount = static_cast<int>(number(data, "burst", 0));
    particles->startSize = number(data, "startSize", 0.15f);
    particles->endSize = number(data, "endSize", 0.05f);
    particles->startColor = color(data, "color", platform::Color::white());
    // The end colour is the start colour at zero alpha, so the data needs only one colour and
    // particles fade out rather than change hue.
    particles->endColor = particles->startColor.withAlpha(0);
    particles->sortingOrder = static_cast<int>(number(data, "order", 50));
    sound(o, text(data, "sound"));
}

void buildProps(GameObject& o, const json& data) {
    const auto props = data.find("props");
    if (props == data.end() || !props->is_array()) return;
    for (const json& p : *props) {
        // An entry that is not an object is skipped, and the rest of the row is still built.
        if (!p.is_object()) continue;
        auto* prop = GameObject::create(text(p, "name"), &o.transform());
        prop->transform().setLocalPosition(vec(p, "position"));
        sprite(*prop, text(p, "sprite"), static_cast<int>(number(p, "order", -10)));
        // A kind that matches none of the branches below leaves the prop as a plain sprite.
        const std::string kind = text(p, "kind");
        if (kind == "Tree") {
            auto* tree = prop->addComponent<Tree>();
            tree->destroyVfx = text(p, "destroyVfx");
            tree->destroyVfxOffset = vec(p, "destroyVfxOffset");
        } else if (kind == "StreetLamp") {
            // The light has to be the lamp's first child, because destroyLamp switches off child
            // 0.
            auto* light = GameObject::create("Light", &prop->transform());
            light->transform().setLocalPosition(vec(p, "lightPosition"));
            // One step above the lamp's own order, so the light is drawn over it: by default -9
            // over -10.
            sprite(*light, text(p, "light"), static_cast<int>(number(p, "order", -10)) + 1);
            fallingBody(*prop, vec(p, "size", {0.2f, 2}));
            prop->addComponent<StreetLamp>();
        } else if (kind == "Tower") {
            auto* head = GameObject::create("Head", &prop->transform());
            head->transform().setLocalPosition(vec(p, "headPosition"));
            sprite(*head, text(p, "head"), static_cast<int>(number(p, "order", -10)) + 1);
            // The rotation sits on the head, so the tower's base does not turn with it.
            head->addComponent<ENV_07_PrisonWatchTowers_Rotation>()->id = static_cast<int>(number(p, "towerId", 1));
        }
    }
}

void buildPolesAndCables(GameObject& o, const json& data) {
    const auto poles = data.find("poles");
    if (poles == data.end() || !poles->is_array()) return;
    const Vector2 left = vec(data, "leftAttachment", {-0.3f, 1.8f});
    const Vector2 right = vec(data, "rightAttachment", {0.3f, 1.8f});
    const Vector2 size = vec(data, "poleSize", {0.2f, 2});
    const platform::Color cableColor = color(data, "cableColor", platform::Color::black());
    std::vector<Pole*> row;
    for (size_t i = 0; i < poles->size(); ++i) {
        auto* pole = GameObject::create("Pole" + std::to_string(i), &o.transform());
        pole->transform().setLocalPosition(vec((*poles)[i], "position"));
        // The left point is created before the right one because Pole takes child 0 as left and
        // child 1 as right.
        GameObject::create("LeftPoint", &pole->transform())->transform().setLocalPosition(left);
        GameObject::create("RightPoint", &pole->transform())->transform().setLocalPosition(right);
        sprite(*pole, text(data, "poleSprite"), -8);
        fallingBody(*pole, size);
        auto* component = pole->addComponent<Pole>();
        // Indices follow the order of the JSON array, so the poles have to be listed in the order
        // in which cables join them.
        component->poleIndex = static_cast<int>(i);
        row.push_back(component);
    }
    // Poles come first because each cable needs both of its ends. Three poles give two cables, 0
    // to 1 and 1 to 2. Writing i + 1 < size keeps an empty row from wrapping the unsigned size
    // around.
    for (size_t i = 0; i + 1 < row.size(); ++i) {
        auto* cableObject = GameObject::create("Cable" + std::to_string(i), &o.transform());
        auto* line = cableObject->addComponent<platform::LineRenderer>();
        line->setColor(cableColor);
        line->sortingOrder = -9;
        auto* cable = cableObject->addComponent<Cable>();
        cable->segmentLength = static_cast<int>(number(data, "segments", 35));
        cable->ropeSegLen = number(data, "segmentGap", 0.25f);
        cable->lineWidth = number(data, "lineWidth", 0.1f);
        cable->lineRenderer = line;
        cable->startPoint = &row[i]->gameObject();
        cable->endPoint = &row[i + 1]->gameObject();
        // Both neighbours refer to the same cable, so breaking either one shortens it. The first
        // pole keeps an empty leftCable and the last an empty rightCable.
        row[i]->rightCable = cable;
        row[i + 1]->leftCable = cable;
    }
}

void buildTrain(GameObject& o, const json& data) {
    auto* body = GameObject::create("Body", &o.transform());
    sprite(*body, text(data, "sprite"), static_cast<int>(number(data, "order", -20)));
    // Without a controller the train gets no animator, so TrainAudioSourceHelper has no events to
    // listen to and the bells stay silent.
    if (auto controller = platform::AnimatorController::load(text(data, "controller")))
        o.addComponent<platform::Animator>()->setController(controller);
    // These three calls must keep their order: TrainAudioSourceHelper takes the second source as
    // the first bell and the third as the second bell.
    sound(o, text(data, "sound"));
    sound(o, text(data, "firstBell"));
    sound(o, text(data, "secondBell"));
    o.addComponent<TrainAudioSourceHelper>();
}

void buildHelicopter(GameObject& o, const json& data) {
    sprite(o, text(data, "sprite"), static_cast<int>(number(data, "order", -30)));
    sound(o, text(data, "sound"));
    // The start position is set before the tween is created, so the flight begins there. With the
    // defaults it covers 24 units across and 1 up in 9 seconds.
    o.transform().setPosition(vec(data, "from", {-12, 4}));
    GameObject* self = &o;
    platform::Tweening::move(o.transform(), vec(data, "to", {12, 5}), number(data, "duration", 9))
        ->setEase(platform::Ease::Linear)
        .onComplete([self] { platform::destroy(self); });
}

} // namespace

void SceneryTemplates::registerBuilders() {
    // The five builders are registered together, so finding one of them means that all are
    // present. This lets every map call the method during its own initialization.
    if (platform::Resources::hasBuilder("SceneryProps")) return;
    platform::Resources::registerBuilder("SceneryEffect", buildEffect);
    platform::Resources::registerBuilder("SceneryProps", buildProps);
    platform::Resources::registerBuilder("PolesAndCables", buildPolesAndCables);
    platform::Resources::registerBuilder("Train", buildTrain);
    platform::Resources::registerBuilder("Helicopter", buildHelicopter);
}

void SceneryTemplates::playEffect(GameObject* effect) {
    if (!effect) return;
    // Either component may be absent, so an effect can be silent or consist of sound alone.
    if (auto* particles = effect->getComponent<platform::ParticleSystem>()) particles->play();
    if (auto* source = effect->getComponent<platform::AudioSource>()) source->play();
}

bool SceneryTemplates::inRange(Vector2 explosion, Vector2 prop, int radius) {
    // The limit is inclusive: with radius 3, a prop at distance 3 is hit and one at 3.1 is not.
    // The distance is measured to the prop's position, not to the edge of its sprite.
    return Vector2::distance(explosion, prop) <= static_cast<float>(radius);
}

GameObject* SceneryTemplates::place(const std::string& templatePath, Vector2 position) {
    if (templatePath.empty()) return nullptr;
    return platform::Resources::instantiate(templatePath, position);
}

void SceneryTemplates::run(platform::Routine routine) {
    if (GameplayManager::instance) GameplayManager::instance->startRoutine(std::move(routine));
}

// Both ends can come up: randomWait(2, 4) gives 2, 3 or 4.
double SceneryTemplates::randomWait(int min, int max) { return SceneryRandom::source().rangeInclusive(min, max); }

std::string SceneryTemplates::templateOf(const nlohmann::json& asset, const char* key) { return text(asset, key); }
