/*
 * Turns JSON map descriptions into GroundHelper objects and builds a map's ground and floor in the
 * scene. The kind in a description picks the factory for its scenery class; the common fields are
 * filled in here and the rest is left to loadScenery. The maps are read once, on first use, and
 * the same shared objects are handed out from then on. Bad or missing fields fall back to empty or
 * default values instead of stopping the load.
 */
#include "battle/GroundHelper.h"

#include "battle/GroundDefault.h"
#include "battle/scenery/GroundDesert.h"
#include "battle/scenery/GroundTehran.h"
#include "battle/scenery/GroundWithElecPole.h"
#include "battle/scenery/GroundWithTrain.h"
#include "battle/scenery/GroundWithTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/terrain/DestructibleGround.h"

#include <map>

namespace {

// The table is made on first use, so a kind can be registered even from a static initialiser.
std::map<std::string, GroundHelper::Factory>& kinds() {
    static std::map<std::string, GroundHelper::Factory> table{
        {"GroundDefault", [] { return std::make_shared<GroundDefault>(); }},
        {"GroundDesert", [] { return std::make_shared<GroundDesert>(); }},
        {"GroundTehran", [] { return std::make_shared<GroundTehran>(); }},
        {"GroundWithElecPole", [] { return std::make_shared<GroundWithElecPole>(); }},
        {"GroundWithTrain", [] { return std::make_shared<GroundWithTrain>(); }},
        {"GroundWithTree", [] { return std::make_shared<GroundWithTree>(); }}};
    return table;
}

// Needs an array that starts with two numbers; [4] or ["a", 2] gives a default Vector2, as a
// missing key does.
platform::Vector2 vectorOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string textOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Malformed points are dropped and later ones move up: from [[1, 2], [5], [3, 4]] the point (3, 4)
// ends at index 1.
std::vector<platform::Vector2> vectorsOf(const nlohmann::json& j, const char* key) {
    std::vector<platform::Vector2> out;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& p : *it)
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            out.push_back({p[0].get<float>(), p[1].get<float>()});
    return out;
}

} // namespace

std::shared_ptr<GroundHelper> GroundHelper::fromAsset(const std::string& assetName, const nlohmann::json& asset) {
    const std::string kind = textOf(asset, "kind");
    const auto it = kinds().find(kind);
    // An unknown kind becomes a map without scenery, yet the text from the asset stays in the kind
    // field.
    std::shared_ptr<GroundHelper> g = it != kinds().end() ? it->second() : std::make_shared<GroundDefault>();
    g->assetName = assetName;
    g->kind = kind;
    if (auto i = asset.find("id"); i != asset.end() && i->is_number_integer()) g->id = i->get<int>();
    g->background = textOf(asset, "background");
    g->fog = textOf(asset, "fog");
    g->groundImage = textOf(asset, "ground");
    g->initialPosition = vectorOf(asset, "initialPosition");
    g->indestructibleImage = textOf(asset, "indestructible");
    g->indestructiblePosition = vectorOf(asset, "indestructiblePosition");
    g->leftSideTanksInitialPos = vectorsOf(asset, "leftSideTanksInitialPos");
    g->rightSideTanksInitialPos = vectorsOf(asset, "rightSideTanksInitialPos");
    // Called last, so scenery loading finds the common fields filled.
    g->loadScenery(asset);
    return g;
}

// Replaces a factory already registered under the name. It has to run before the first
// battleGrounds call to affect the maps, because they are built once and not rebuilt.
void GroundHelper::registerKind(const std::string& kind, Factory factory) { kinds()[kind] = std::move(factory); }

const std::vector<std::shared_ptr<GroundHelper>>& GroundHelper::battleGrounds() {
    static const std::vector<std::shared_ptr<GroundHelper>> maps = [] {
        std::vector<std::shared_ptr<GroundHelper>> out;
        for (const auto& [name, data] : platform::Resources::loadAllJson(folder))
            if (data.is_object() && data.contains("ground")) out.push_back(fromAsset(name, data));
        return out;
    }();
    return maps;
}

// terrainNum is a position in the loaded list, not the map's id. Files without a ground key take
// no place, so if the second of three files lacks one, number 1 means the third file. The result
// is null only when there are no maps.
std::shared_ptr<GroundHelper> GroundHelper::battleGround(int terrainNum) {
    const auto& maps = battleGrounds();
    if (maps.empty()) return nullptr;
    if (terrainNum < 0 || terrainNum >= static_cast<int>(maps.size())) {
        platform::Log::warningf("No battle ground {}: the first one is used", terrainNum);
        return maps.front();
    }
    return maps[static_cast<size_t>(terrainNum)];
}

platform::GameObject* GroundHelper::createGround() const {
    // Looked up before anything is created, so a missing picture leaves no object behind.
    const auto path = platform::Resources::filePath(groundImage);
    if (!path) {
        platform::Log::errorf("Ground picture missing: {}", groundImage);
        return nullptr;
    }
    auto* ground = platform::GameObject::create("Ground");
    ground->tag = "Ground";
    ground->layer = platform::LayerMask::Ground;
    ground->transform().setPosition(initialPosition); // before its colliders, as the floor below
    auto* surface = platform::GameObject::create("Surface", &ground->transform());
    surface->tag = "Ground";
    surface->layer = platform::LayerMask::Ground;
    ground->addComponent<platform::SpriteRenderer>();
    auto* cut = ground->addComponent<platform::DestructibleGround>();
    if (!cut->loadImage(*path)) {
        platform::destroy(ground);
        return nullptr;
    }
    return ground;
}

// The collider takes its size from the loaded sprite, so a picture that fails to load leaves the
// floor without one. The result is null when the map names no floor picture.
platform::GameObject* GroundHelper::createIndestructible() const {
    if (indestructibleImage.empty()) return nullptr;
    auto* floor = platform::GameObject::create("Indestructible");
    floor->tag = "Ground";
    floor->layer = platform::LayerMask::Ground;
    // Placed before its collider exists: a ray cast before the first physics step (the tanks'
    // settling at an early first turn) meets the floor where it stands, not where it was made.
    floor->transform().setPosition(indestructiblePosition);
    floor->transform().setRotation(0);
    auto* sprite = floor->addComponent<platform::SpriteRenderer>();
    if (sprite->setSprite(indestructibleImage) && sprite->sprite) {
        auto* box = floor->addComponent<platform::BoxCollider2D>();
        box->setSize(sprite->sprite->worldSize());
    }
    return floor;
}
