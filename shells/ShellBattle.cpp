/*
 * Publishes the running battle as the shared instance and joins its tank lists: enemies,
 * teammates, then the player if present.
 */
#include "shells/ShellBattle.h"

platform::Ref<ShellBattle> ShellBattle::instance;

std::vector<ShellTank*> ShellBattle::allTanks() const {
    std::vector<ShellTank*> all = enemies();
    for (ShellTank* t : teammates()) all.push_back(t);
    if (ShellTank* p = player()) all.push_back(p);
    return all;
}

void ShellBattle::awake() { instance = this; }

void ShellBattle::onDestroy() {
    // A newer battle that has already registered stays in place.
    if (instance.get() == this) instance = nullptr;
}
