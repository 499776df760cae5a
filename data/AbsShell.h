#pragma once

#include "data/Float.h"
#include "data/Integer.h"
#include "data/JsonRecord.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>

// A shell kind's data asset, one shared object per kind, loaded from "Shells/<assetName>" and kept for
// the run. Every projectile of the kind reads it, and some kinds write into it during a shot.
// The five guarded stats belong to the server: they read 0 until the configuration's weapons table
// overwrites them (GameResourcesHolder::editShells). Every other field is the asset's own data;
// pictures, templates and sounds are resource paths. A kind class adds its own fields after these,
// read from the same JSON object by `readKindFields`.
class AbsShell {
public:
    virtual ~AbsShell() = default;

    // Builds the asset of a JSON data asset: an instance of the class registered for its "kind"
    // (a plain AbsShell for an unregistered kind), with every field the asset gives.
    static std::shared_ptr<AbsShell> fromAsset(const std::string& assetName, const nlohmann::json& asset);

    using Factory = std::function<std::shared_ptr<AbsShell>()>;
    // Makes `kind` ("Shell_Roller", ...) build instances of a derived class.
    static void registerKind(const std::string& kind, Factory factory);
    static void unregisterKind(const std::string& kind);

    std::string assetName;
    // The kind class named by the asset.
    std::string kind;

    int id = 0;
    std::string shellName;
    std::string shellNameEn;
    int levelNeeded = 0;
    Holmgate::Integer price;
    Holmgate::Integer countInRound;
    Holmgate::Float damage;
    Holmgate::Integer totalDamage;
    Holmgate::Integer damageRange;
    bool needsToCheckCollidingGameObjectWhenExploding = false;
    std::string spriteInMenu;
    std::string prefab;
    bool bigCriticalHitVfx = false;
    std::string groundDeformer;
    platform::Vector2 deformerSize{1, 1};
    float groundDeformingDelay = 0;
    float stampingYOffsetOnTargetHit = 0.5f;
    float stampingYOffset = 0;
    float maxPower = 1;
    float cameraShakeAmount = 1;
    float cameraShakeTime = 1;
    // The effect's offset in the plane of the battle.
    platform::Vector2 hitVfxOffset{0, -0.3f};
    float hitVfxTime = 0;
    std::string hitVfx;
    std::string shotVfx;
    bool noNeedToSetRotation = false;
    float turnChangeTime = 0;
    bool doNotChangeTurnOnDestroy = false;
    bool shootsStraight = false;
    std::string shotSfx;
    std::string explodeSfx;
    bool morePowerOnPerfectBot = false;
    bool lessPowerOnPerfectBot = false;
    int subShellsCount = 0;
    // Run time: the wait that the next end-of-shot report of this kind uses.
    float turnChangeTimeTemp = 0;
    std::string shellButtonInGameplay;
    float xOffsetForOutOfScreenDestroy = 0;

    // The asset's JSON object as loaded, for the kind's own fields.
    nlohmann::json assetData;

    static constexpr auto jsonFields() {
        using S = AbsShell;
        using JsonRecord::field;
        return std::tuple(
            field("kind", &S::kind), field("id", &S::id), field("shellName", &S::shellName),
            field("shellNameEn", &S::shellNameEn), field("levelNeeded", &S::levelNeeded),
            field("needsToCheckCollidingGameObjectWhenExploding", &S::needsToCheckCollidingGameObjectWhenExploding),
            field("spriteInMenu", &S::spriteInMenu), field("prefab", &S::prefab),
            field("bigCriticalHitVfx", &S::bigCriticalHitVfx), field("groundDeformer", &S::groundDeformer),
            field("deformerSize", &S::deformerSize), field("groundDeformingDelay", &S::groundDeformingDelay),
            field("stampingYOffsetOnTargetHit", &S::stampingYOffsetOnTargetHit),
            field("stampingYOffset", &S::stampingYOffset), field("maxPower", &S::maxPower),
            field("cameraShakeAmount", &S::cameraShakeAmount), field("cameraShakeTime", &S::cameraShakeTime),
            field("hitVfxOffset", &S::hitVfxOffset), field("hitVfxTime", &S::hitVfxTime), field("hitVfx", &S::hitVfx),
            field("shotVfx", &S::shotVfx), field("noNeedToSetRotation", &S::noNeedToSetRotation),
            field("turnChangeTime", &S::turnChangeTime), field("doNotChangeTurnOnDestroy", &S::doNotChangeTurnOnDestroy),
            field("shootsStraight", &S::shootsStraight), field("shotSfx", &S::shotSfx),
            field("explodeSfx", &S::explodeSfx), field("morePowerOnPerfectBot", &S::morePowerOnPerfectBot),
            field("lessPowerOnPerfectBot", &S::lessPowerOnPerfectBot), field("subShellsCount", &S::subShellsCount),
            field("shellButtonInGameplay", &S::shellButtonInGameplay),
            field("xOffsetForOutOfScreenDestroy", &S::xOffsetForOutOfScreenDestroy));
    }

protected:
    // Reads the kind's own fields from the asset's JSON object; the base has none.
    virtual void readKindFields(const nlohmann::json& /*asset*/) {}
};
