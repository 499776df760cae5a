#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AnalyticsService.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/RewardRecords.h"

#include <functional>
#include <memory>
#include <string>

// The game's analytics facade: named events, resource events, ad and error events and the custom
// dimensions, sent to the analytics service, with named and error events mirrored to the second
// service while that one is up. No operation throws: a failing service is caught and reported.
// Long-lived: the first copy registers itself as `instance` when it starts; later copies destroy themselves.
class GameAnalyticsScript : public platform::Component {
public:
    static constexpr const char* buildText = "10040430";

    static platform::Ref<GameAnalyticsScript> instance;

    // Where events go; nothing is sent while no service is set.
    static void setService(std::shared_ptr<platform::AnalyticsService> service);
    // The second service, set once it is initialised (null while it is not).
    static void setMirror(std::shared_ptr<platform::AnalyticsService> mirror);
    // The local player's id, carried by error events (0 until the account is known).
    static void setPlayerIdSource(std::function<int()> source);
    static int playerId();
    // `instance->sendCriticalEvent(message)`, or a console line when no facade exists yet.
    static void reportCritical(const std::string& message);

    void designEvent(const std::string& s);
    void designEvent(const std::string& s, float value);
    void customEvent(const std::string& s);
    void networkEvent(const std::string& s);
    void sendButtonsClickData(const std::string& s);
    void tutorialEvent(const std::string& stepName);

    void progressionEvent(platform::ProgressionStatus status, const std::string& part1, const std::string& part2 = "",
                          const std::string& part3 = "");
    // Progression complete with "Level " + n.
    void playerLeveluped(int n);

    void sendCriticalEvent(const std::string& message);
    void sendErrorEvent(const std::string& message);
    // Not mirrored; carries the player id without the "PlayerId: " label.
    void sendInfoEvent(const std::string& message);

    void coinSource(const std::string& itemType, const std::string& itemId, int amount);
    void coinSink(const std::string& itemType, const std::string& itemId, int amount);
    void gemSource(const std::string& itemType, const std::string& itemId, int amount);
    void gemSink(const std::string& itemType, const std::string& itemId, int amount);
    void ticketSource(const std::string& itemType, const std::string& itemId, int amount);
    void ticketSink(const std::string& itemType, const std::string& itemId, int amount);
    void xpSource(const std::string& itemType, const std::string& itemId, int amount);
    void weaponSource(const std::string& itemType, const std::string& itemId, int amount);
    // A weapon spent, in the currency the caller names ("WeaponCard" or "FreeWeapon").
    void weaponSink(const std::string& itemType, const std::string& itemId, int amount, const std::string& currency);

    void adEvent(const std::string& adServiceName, const std::string& place);

    // "FreeChestOpened:" + what the free chest gave, as a named event; a reply without the chest's
    // contents is reported as the critical event "freeChestClaimed".
    void freeChestClaimed(const common::duneforge::ClaimFreeChestRes& res);

    // Server resource reports: each sends one SaveResourceFlowArgs at once through the data layer's
    // send hook, never waits or queues.
    // A failure of the send is logged, never thrown.
    void sendResourceFlowToServer(int value, common::duneforge::GameResource resource,
                                  common::duneforge::FlowType flow, common::duneforge::FlowReason reason);
    void coinSource(int coins, common::duneforge::FlowReason reason);     // coins > 0
    void gemSource(int gems, common::duneforge::FlowReason reason);       // gems > 0
    void ticketSource(int tickets, common::duneforge::FlowReason reason); // tickets > 0
    void coinSink(int coins, common::duneforge::FlowReason reason);       // coins > 0
    void gemSink(int gems, common::duneforge::FlowReason reason);         // always
    void giftCodeUsed(int coins, int gems, int tickets);
    // Gems, then coins (each when above 0); tickets and weapons are not reported.
    void lootboxOpened(const common::duneforge::Lootbox& lootbox, common::duneforge::FlowReason reason);
    void coinRecievedOnWatchVideo(int amount);
    void friendlyBattleWon(int amount);
    void battleWon(int amount);
    void wonLeaderboardPrize(int amount);
    void coinRecievedOnJoiningSocial(int amount, common::duneforge::SocialType socialType);
    void weaponBought(int price); // price > 0
    void tankUpgradedWithCoin(int price);
    void tankUpgradeSkipedWithGem(int price);
    void lootboxOpeningSkipedWithGem(int price);

    void setDimention1(const std::string& group);
    void setDimention2(const std::string& market);
    void setDimention3(int isPayingUser);

protected:
    // Sets the service up and sends the start-up events. On the first start of an installation the
    // first-start group ("Tutorial:00_GameStarted", the starting coins and gems, then "Market:Google")
    // goes out once the account has arrived over an open connection, and the first start is marked done.
    void start() override;

private:
    void reportFirstStart();
    void namedEvent(const std::string& name);
    void errorEvent(platform::ErrorSeverity severity, const std::string& text, const std::string& mirrored);
    void resourceEvent(const char* operation, platform::ResourceFlow flow, const std::string& currency,
                       const std::string& itemType, const std::string& itemId, int amount);
};
