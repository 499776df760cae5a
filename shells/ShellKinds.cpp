#include "shells/ShellKinds.h"

#include "platform/core/Log.h"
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
    AbsShell::registerKind(name, [] { return std::make_shared<Kind>(); });
}

} // namespace

void ShellKinds::registerAll() {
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
    // The templates of their projectiles, effects and walls.
    ShellPartTemplate::registerBuilder();
}

std::shared_ptr<ShellKind> ShellKinds::behaviourOf(const std::shared_ptr<AbsShell>& asset) {
    if (!asset) return nullptr;
    if (auto kind = std::dynamic_pointer_cast<ShellKind>(asset)) return kind;
    // One stand-in per asset, kept for the run so it stays shared like the asset.
    static std::map<const AbsShell*, std::pair<std::weak_ptr<AbsShell>, std::shared_ptr<ShellKind>>> standIns;
    auto& entry = standIns[asset.get()];
    if (entry.first.lock() != asset || !entry.second) {
        platform::Log::errorf("Shell asset '{}': kind '{}' has no behaviour; it flies as the plain shell",
                              asset->assetName, asset->kind);
        auto plain = std::make_shared<Shell_Default>();
        static_cast<AbsShell&>(*plain) = *asset;
        entry = {asset, plain};
    }
    return entry.second;
}
