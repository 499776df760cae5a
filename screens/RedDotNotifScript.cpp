/*
 * Connects a dot's image to an interchangeable rule. At start the type picks the rule, then a
 * routine asks it again and again and passes the answer to the image. A rule can also drive the
 * script directly, as the friends rule does by setting the loop rate and the image itself.
 */
#include "screens/RedDotNotifScript.h"

#include "screens/RedDotNotif_ArmoryButton.h"
#include "screens/RedDotNotif_BattleButton.h"
#include "screens/RedDotNotif_DailyReward.h"
#include "screens/RedDotNotif_FriendsButton.h"
#include "screens/RedDotNotif_GarageButton.h"
#include "screens/RedDotNotif_MenuLootbox.h"
#include "screens/RedDotNotif_NewShell.h"
#include "screens/RedDotNotif_ShopButton.h"
#include "screens/RedDotNotif_TankUpgradeAvailable.h"

#include "platform/ui/Image.h"

using common::duneforge::TankPart;

std::unique_ptr<IRedDotNotif> RedDotNotifScript::createStrategy(RedDotNotifScript& script) {
    switch (script.type) {
    case RedDotNotifType::BATTLE_BUTTON: return std::make_unique<RedDotNotif_BattleButton>();
    case RedDotNotifType::ARMORY_BUTTON: return std::make_unique<RedDotNotif_ArmoryButton>();
    case RedDotNotifType::GARAGE_BUTTON: return std::make_unique<RedDotNotif_GarageButton>();
    case RedDotNotifType::SHOP_BUTTON: return std::make_unique<RedDotNotif_ShopButton>();
    case RedDotNotifType::DAILY_REWARD: return std::make_unique<RedDotNotif_DailyReward>();
    // For this type and NEW_SHELL the number is copied into the rule here, so changing
    // intParameter later has no effect on it.
    case RedDotNotifType::MENU_LOOTBOX: return std::make_unique<RedDotNotif_MenuLootbox>(script.intParameter);
    case RedDotNotifType::NEW_SHELL: return std::make_unique<RedDotNotif_NewShell>(script.intParameter);
    case RedDotNotifType::TANK_ARMOR_UPGRADE: return std::make_unique<RedDotNotif_TankUpgradeAvailable>(TankPart::ARMOR);
    case RedDotNotifType::TANK_FUEL_UPGRADE: return std::make_unique<RedDotNotif_TankUpgradeAvailable>(TankPart::FUEL);
    case RedDotNotifType::TANK_MOTOR_UPGRADE: return std::make_unique<RedDotNotif_TankUpgradeAvailable>(TankPart::MOTOR);
    case RedDotNotifType::FRIENDS_BUTTON: return std::make_unique<RedDotNotif_FriendsButton>(script);
    }
    return nullptr;
}

void RedDotNotifScript::start() {
    // Created before the loop starts, because the friends rule sets loopRate in its constructor.
    redDotNotif = createStrategy(*this);
    redDotNotifImage = getComponent<platform::Image>();
    // Without a rule one check is still made: it answers false and so turns the image off.
    if (doNotCheckInLoop || !redDotNotif)
        checkToShowRedDotNotif();
    else
        startRoutine(checkLoop());
}

void RedDotNotifScript::onDestroy() {
    // Lets the rule drop what it holds outside the dot, such as the friends rule's subscription.
    if (redDotNotif) redDotNotif->onRedDotDestroy();
}

bool RedDotNotifScript::checkToShowRedDotNotif() {
    const bool show = redDotNotif && redDotNotif->showOrHideRedDotNotif();
    setRedImageEnabled(show);
    return show;
}

void RedDotNotifScript::setRedImageEnabled(bool enabled) {
    if (redDotNotifImage) redDotNotifImage->setEnabled(enabled);
}

platform::Routine RedDotNotifScript::checkLoop() {
    // A pause is noticed only after the current wait ends, and is then tested again every frame.
    // loopRate is read anew each round, so a new rate counts from the next wait.
    for (;;) {
        while (pauseCheck) co_await platform::nextFrame();
        if (!redDotNotif) co_return;
        checkToShowRedDotNotif();
        co_await platform::seconds(loopRate);
    }
}
