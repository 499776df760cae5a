#pragma once

#include "progression/ChestOpeningScreen.h"

#include "net/Subscription.h"
#include "protocol/game/RewardMessages.h"
#include "screens/OpeningWatchdog.h"

// The win-chest opening screen: the first tap on the ready chest claims it from the server; the reply's
// reward is granted and flies out of the chest. A watchdog reports to analytics when no reply has come
// 15 s after the last tap before it.
class MenuLootboxPanel : public ChestOpeningScreen {
public:
    static constexpr const char* WatchdogText = "Opening WinLootbox took more than {0} seconds.";

    void lootboxClicked() override;
    void stopLootboxErrorCor() { lootboxErrorCor.stop(); }
    void NetworkService_OnClaimMenuLootboxDataReady(const common::duneforge::ClaimMenuLootboxRes& res);

    OpeningWatchdog lootboxErrorCor{WatchdogText};

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Subscription claim_;
    bool replied_ = false;
    int claimedId_ = 0;
};
