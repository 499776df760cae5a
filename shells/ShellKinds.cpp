/*
 * Connects kind names to their classes and decides which object acts for a loaded asset.
 * Registration has to run before assets are loaded, because loading builds them by kind name.
 * Later, behaviourOf asks isSound for the asset's verdict and returns the asset itself if it
 * passed and is a ShellKind, otherwise a plain shell filled with its data. Both share the verdict
 * map, so validation and its log lines happen once per loaded asset.
 */
#include "shells/ShellKinds.h"

#include "data/GameResourcesHolder.h"
#include "platform/core/Log.h"
#include "shells/FlyerStrikeSkyKinds.h"
#include "shells/ShellAssetValidator.h"
#include "shells/ShellPartTemplate.h"
#include "shells/Shell_Bouncer.h"
#include "shells/Shell_Breaker.h"
#include "shells/Shell_Cluster.h"
#include "shells/Shell_Default.h"
#include "shells/Shell_GreenSquare.h"
#include "shells/Shell_Grenade.h"
#include "shells/Shell_Groller.h"
#include "shells/Shell_Hammer.h"
#include "shells/Shell_Multinade.h"
#include "shells/Shell_Roller.h"
#include "shells/Shell_RollerCluster.h"
#include "shells/Shell_Shotgun.h"
#include "shells/Shell_Umbrella.h"
#include "shells/Shell_VolcanicStone.h"
#include "shells/Shell_Volcano.h"
#include "shells/Shell_Wall.h"

#include <map>

namespace {

template <class Kind>
void add(const char* name) {
    // The factory makes a new object on each call, so each asset gets its own instance and its own
    // fields.
    AbsShell::registerKind(name, [] { return std::make_shared<Kind>(); });
}

// What was found of one loaded asset: its problems, and the plain shell that flies in its place when
// it has problems or no kind class.
struct Verdict {
    // Weak, so that a remembered verdict does not keep an unloaded asset alive.
    std::weak_ptr<AbsShell> asset;
    bool sound = true;
    std::shared_ptr<ShellKind> standIn;
};

// Keyed by address, which a later asset may reuse; isSound compares the stored weak pointer to
// notice that. Map references stay valid when other entries are inserted.
std::map<const AbsShell*, Verdict>& verdicts() {
    static std::map<const AbsShell*, Verdict> all;
    return all;
}

// The lookup lets the validator follow names to other assets' data; it gives null when the name is
// not found or no resource holder exists.
std::vector<std::string> problemsOf(const AbsShell& asset) {
    const ShellAssetValidator::Lookup lookup = [](const std::string& name) -> const nlohmann::json* {
        if (!GameResourcesHolder::instance) return nullptr;
        const auto found = GameResourcesHolder::instance->getShellAsset(name);
        return found ? &found->assetData : nullptr;
    };
    return ShellAssetValidator::validate(asset.assetName, asset.assetData, lookup);
}

} // namespace

void ShellKinds::registerAll() {
    ShellPartTemplate::registerBuilder();
    add<Shell_Default>("Shell_Default");
    // Ground movers and bouncers.
    add<Shell_Roller>("Shell_Roller");
    add<Shell_Groller>("Shell_Groller");
    add<Shell_Bouncer>("Shell_Bouncer");
    add<Shell_Hammer>("Shell_Hammer");
    add<Shell_GreenSquare>("Shell_GreenSquare");
    add<Shell_Grenade>("Shell_Grenade");
    add<Shell_Wall>("Shell_Wall");
    // Splitting shells.
    add<Shell_Multinade>("Shell_Multinade");
    add<Shell_Shotgun>("Shell_Shotgun");
    add<Shell_Cluster>("Shell_Cluster");
    add<Shell_Umbrella>("Shell_Umbrella");
    add<Shell_RollerCluster>("Shell_RollerCluster");
    add<Shell_Volcano>("Shell_Volcano");
    add<Shell_VolcanicStone>("Shell_VolcanicStone");
    add<Shell_Breaker>("Shell_Breaker");
    // Muzzle volleys, straight flyers, called strikes and sky effects.
    FlyerStrikeSkyKinds::registerAll();
}

bool ShellKinds::isSound(const std::shared_ptr<AbsShell>& asset) {
    if (!asset) return false;
    Verdict& v = verdicts()[asset.get()];
    if (v.asset.lock() != asset) {
        v = Verdict{asset, true, nullptr};
        const auto problems = problemsOf(*asset);
        for (const auto& p : problems) platform::Log::error(p);
        v.sound = problems.empty();
        if (!v.sound)
            platform::Log::errorf("Shell asset '{}' is refused: it flies as the plain shell", asset->assetName);
    }
    return v.sound;
}

std::shared_ptr<ShellKind> ShellKinds::behaviourOf(const std::shared_ptr<AbsShell>& asset) {
    if (!asset) return nullptr;
    auto kind = std::dynamic_pointer_cast<ShellKind>(asset);
    // isSound stands first so that the verdict is up to date even for an asset without a kind
    // class; the lines below rely on it.
    if (isSound(asset) && kind) return kind;
    Verdict& v = verdicts()[asset.get()];
    if (!v.standIn) {
        if (!kind && v.sound)
            platform::Log::errorf("Shell asset '{}': kind '{}' has no behaviour; it flies as the plain shell",
                                  asset->assetName, asset->kind);
        v.standIn = std::make_shared<Shell_Default>();
    }
    // The asset's data as it is now (kinds may have written into it since the last projectile); the
    // stand-in keeps only its own run-time wait.
    const float wait = v.standIn->turnChangeTimeTemp;
    // Assigning through the base type copies just the AbsShell part; the object remains a
    // Shell_Default with its own hooks.
    static_cast<AbsShell&>(*v.standIn) = *asset;
    v.standIn->turnChangeTimeTemp = wait;
    return v.standIn;
}
