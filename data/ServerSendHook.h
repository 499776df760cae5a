#pragma once

#include "protocol/game/AccountMessages.h"

#include <functional>
#include <string>

// The requests that the data layer sends to the game server. The network layer fills the slots at
// start-up; a send through an empty slot is dropped with a log line. Tests record sends by setting
// the slots themselves.
struct ServerSendHook {
    // BuyBulletArgs {WeaponID, Count}: a one-way shell purchase.
    std::function<void(int weaponId, int count)> SendBuyBullet;
    // AdWatchedArgs with the place the video was watched from.
    std::function<void(const std::string& where)> SendAdWatched;
    // SaveResourceFlowArgs: a one-way resource report.
    std::function<void(const common::duneforge::SaveResourceFlowArgs& report)> SendSaveResourceFlow;
    // Runs the action once the connection is up: at once when connected, else after the reconnection.
    std::function<void(std::function<void()> action)> doSomeThingAfterConnected;

    // The slots in use.
    static ServerSendHook& current();

    static void sendBuyBullet(int weaponId, int count);
    static void sendAdWatched(const std::string& where);
    static void sendSaveResourceFlow(const common::duneforge::SaveResourceFlowArgs& report);
    static void afterConnected(std::function<void()> action);
};
