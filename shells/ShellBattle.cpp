#include "shells/ShellBattle.h"

#include "platform/core/GameObject.h"
#include "shells/ShellTank.h"

platform::Ref<ShellBattle> ShellBattle::instance;

std::vector<ShellTank*> ShellBattle::allTanks() const {
    std::vector<ShellTank*> all = enemies();
    for (ShellTank* t : teammates()) all.push_back(t);
    if (ShellTank* p = player()) all.push_back(p);
    return all;
}

ShellTank* ShellBattle::tankOn(const platform::GameObject& object) const { return object.getComponent<ShellTank>(); }

void ShellBattle::awake() { instance = this; }

void ShellBattle::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}
