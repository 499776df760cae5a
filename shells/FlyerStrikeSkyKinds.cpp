/*
 * Fills the AbsShell registry with a factory for each kind listed here, keyed by the kind's own
 * kindName, and then registers the kamikaze template. A new kind of this group needs its header
 * included above and a line in registerAll.
 */
#include "shells/FlyerStrikeSkyKinds.h"

#include "shells/KamikazeDive.h"
#include "shells/Shell_AirStrike.h"
#include "shells/Shell_Boomrang.h"
#include "shells/Shell_CyberRain.h"
#include "shells/Shell_FighterStrike.h"
#include "shells/Shell_FireFall.h"
#include "shells/Shell_Helicopter.h"
#include "shells/Shell_HomingMissile.h"
#include "shells/Shell_LaserBomb.h"
#include "shells/Shell_LaserMachinegun.h"
#include "shells/Shell_Lightening.h"
#include "shells/Shell_MachineGun.h"
#include "shells/Shell_MissileLoad.h"
#include "shells/Shell_Mortars.h"
#include "shells/Shell_SimpleLaser.h"
#include "shells/Shell_SimpleMachineGun.h"
#include "shells/Shell_UfoStrike.h"
#include "shells/SubShell_Kamikaze.h"

#include <memory>

namespace {

// Kind must have a static kindName and a default constructor. Each call of the factory makes a new
// object, so two shells of one kind share no instance fields.
template <class Kind>
void add() {
    AbsShell::registerKind(Kind::kindName, [] { return std::make_shared<Kind>(); });
}

} // namespace

void FlyerStrikeSkyKinds::registerAll() {
    add<Shell_MachineGun>();
    add<Shell_MissileLoad>();
    add<Shell_SimpleMachineGun>();
    add<Shell_LaserMachinegun>();
    add<Shell_SimpleLaser>();
    add<Shell_HomingMissile>();
    add<Shell_Boomrang>();
    add<SubShell_Kamikaze>();
    add<Shell_AirStrike>();
    add<Shell_FighterStrike>();
    add<Shell_Helicopter>();
    add<Shell_UfoStrike>();
    add<Shell_FireFall>();
    add<Shell_CyberRain>();
    add<Shell_Mortars>();
    add<Shell_Lightening>();
    add<Shell_LaserBomb>();
    // Not a kind but a resource template, which skips itself when its name is already registered.
    KamikazeDive::registerBuilder();
}
