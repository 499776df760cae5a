#pragma once

#include "platform/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

// A battle map as a data asset ("BattleGrounds/<name>.json"): the picture behind it, an optional fog,
// the destructible ground's picture and place, the indestructible floor's picture and place. The
// kind named by the asset's "kind" adds the map's scenery through the hooks. One shared object per
// map, kept for the run; `initialize` fills its per-battle state anew.
class GroundHelper {
public:
    virtual ~GroundHelper() = default;

    int id = 0;
    std::string assetName;
    std::string kind;
    std::string background;
    std::string fog;
    std::string groundImage;
    platform::Vector2 initialPosition;
    std::string indestructibleImage;
    platform::Vector2 indestructiblePosition;
    std::vector<platform::Vector2> leftSideTanksInitialPos;
    std::vector<platform::Vector2> rightSideTanksInitialPos;
    bool battleIsFinished = false;

    virtual void initialize() { battleIsFinished = false; }
    virtual void shellExploded(platform::Vector2 /*explosionPosition*/, int /*radius*/) {}
    virtual void tankShot() {}
    void onBattleFinished() { battleIsFinished = true; }
    // Reads the kind's own scenery fields from the map asset.
    virtual void loadScenery(const nlohmann::json& /*asset*/) {}

    // The destructible ground: tagged "Ground" with its first child, on the ground layer, at
    // `initialPosition`. Null when its picture cannot be read.
    platform::GameObject* createGround() const;
    // The indestructible floor at `indestructiblePosition`; null when the map has none.
    platform::GameObject* createIndestructible() const;

    // The map of an asset, as the class its "kind" names (a plain ground for an unknown kind).
    static std::shared_ptr<GroundHelper> fromAsset(const std::string& assetName, const nlohmann::json& asset);
    using Factory = std::function<std::shared_ptr<GroundHelper>()>;
    static void registerKind(const std::string& kind, Factory factory);

    static constexpr const char* folder = "BattleGrounds";
    // Every map of the folder (the assets with a "ground"), in file-name order: the server's terrain
    // numbers index this list.
    static const std::vector<std::shared_ptr<GroundHelper>>& battleGrounds();
    // The map of a terrain number; a number outside the list falls back to the first map (null when
    // there is none).
    static std::shared_ptr<GroundHelper> battleGround(int terrainNum);
};
