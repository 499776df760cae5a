/*
 * Pages through the player's tanks, keeping one model alive at a time and making each shown tank
 * the current one. Opening the tab copies the tank lists and shows the current tank; the arrows
 * then move the index and go through ShowTank(), or through showGarageSlot() at the ends.
 * ShowTank() swaps the model, then updates the local record, the server and the armory list.
 */
#include "menu/BattlePanel.h"

#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "screens/GarageTank.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"

void BattlePanel::awake() {
    platform::GameObject& root = gameObject();
    tanksParent = PanelParts::node(root, "TanksParent");
    garagrBtn = PanelParts::node(root, "GarageButton");
    // The handlers hold a Ref and test it, so a click does nothing once the panel is gone.
    platform::Ref<BattlePanel> self(this);
    PanelParts::onClick(root, "Next", [self] { if (self) self->NextTank(); });
    PanelParts::onClick(root, "Prev", [self] { if (self) self->PrevTank(); });
}

void BattlePanel::onEnable() {
    allTanks = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.tanks : std::vector<Tank>{};
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    playerTanks = props ? props->getPlayer().playerTanksData : std::vector<common::duneforge::PlayerTankData>{};
    // If no owned tank matches the current id, the first one is shown and so becomes current.
    int index = 0;
    for (size_t i = 0; props && i < playerTanks.size(); ++i)
        if (playerTanks[i].TankID == props->getPlayer().currentTankId) index = static_cast<int>(i);
    if (garagrBtn) garagrBtn->setActive(false);
    ShowTank(index);
}

void BattlePanel::ShowTank(int index) {
    // An account without tanks shows nothing.
    if (index < 0 || index >= static_cast<int>(playerTanks.size())) return;
    currentTankIndex = index;
    const common::duneforge::PlayerTankData& record = playerTanks[static_cast<size_t>(index)];
    platform::Transform* parent = tanksParent ? &tanksParent->transform() : nullptr;
    // False on the first show and after the garage slot, which clears createdTank; the new model
    // then gets its size directly instead of growing from zero.
    const bool replacing = createdTank != nullptr;
    if (replacing) {
        createdTank->setActive(false);
        platform::destroy(createdTank.get());
        createdTank = nullptr;
    }
    if (platform::GameObject* model = GarageTank::instantiate(record.TankID, parent)) {
        createdTank = model;
        auto* tank = model->getComponent<GarageTank>();
        platform::Transform* stand = model->transform().getChild(0);
        platform::Transform* grandchild = stand ? stand->getChild(0) : nullptr;
        if (!replacing && tank) {
            tank->SetScaleInBattleTab();
        } else if (tank && grandchild) {
            grandchild->setLocalScale({0, 0});
            platform::Tweening::scale(*grandchild, {tank->scaleInBattleTab, tank->scaleInBattleTab}, showTweenTime);
        }
        GarageTank::setSkin(*model, record.TankID, record.CurrentSkin);
    }
    // Has to precede refreshArmoryShells(), because the armory list is built for the current tank.
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->getPlayer().currentTankId = record.TankID;
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) service->SendChangeTank(record.TankID);
    if (MenuHub* hub = MenuHub::current()) hub->refreshArmoryShells();
}

// Leaves currentTankId alone, so the tank shown last stays the player's current one while the slot
// is on display.
void BattlePanel::showGarageSlot(int index) {
    currentTankIndex = index;
    if (createdTank) {
        createdTank->setActive(false);
        platform::destroy(createdTank.get());
        createdTank = nullptr;
    }
    if (garagrBtn) garagrBtn->setActive(true);
}

// With 3 owned tanks out of 5 configured, going on from index 2 leads to the slot at 3 and then to
// tank 0. With all tanks owned, 2 leads straight to 0.
void BattlePanel::NextTank() {
    const int n = static_cast<int>(playerTanks.size());
    if (garagrBtn) garagrBtn->setActive(false);
    if (n == 0) return;
    if (currentTankIndex > n - 1) ShowTank(0);
    else if (currentTankIndex == n - 1) hasGarageSlot() ? showGarageSlot(n) : ShowTank(0);
    else ShowTank(currentTankIndex + 1);
}

// Mirrors NextTank(): with the same 3 tanks, 0 leads to the slot at -1, and from there, or from
// the slot at 3, back to tank 2.
void BattlePanel::PrevTank() {
    const int n = static_cast<int>(playerTanks.size());
    if (garagrBtn) garagrBtn->setActive(false);
    if (n == 0) return;
    if (currentTankIndex == 0) hasGarageSlot() ? showGarageSlot(-1) : ShowTank(n - 1);
    else if (currentTankIndex < 0 || currentTankIndex > n - 1) ShowTank(n - 1);
    else ShowTank(currentTankIndex - 1);
}
