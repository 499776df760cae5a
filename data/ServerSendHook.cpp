/*
 * Forwards four kinds of request from the data layer to whatever function sits in the matching
 * slot of one shared object. Each static method looks its slot up at call time, so filling or
 * replacing a slot affects the next call. With an empty slot the request is only logged: nothing
 * is queued, so filling the slot later does not send it.
 */
#include "data/ServerSendHook.h"

#include "platform/core/Log.h"

ServerSendHook& ServerSendHook::current() {
    static ServerSendHook hook;
    return hook;
}

void ServerSendHook::sendBuyBullet(int weaponId, int count) {
    if (const auto& send = current().SendBuyBullet) return send(weaponId, count);
    platform::Log::warningf("[ServerSendHook] no network layer: BuyBullet {} x{} not sent", weaponId, count);
}

void ServerSendHook::sendAdWatched(const std::string& where) {
    if (const auto& send = current().SendAdWatched) return send(where);
    platform::Log::warningf("[ServerSendHook] no network layer: AdWatched {} not sent", where);
}

void ServerSendHook::sendSaveResourceFlow(const common::duneforge::SaveResourceFlowArgs& report) {
    if (const auto& send = current().SendSaveResourceFlow) return send(report);
    platform::Log::warningf("[ServerSendHook] no network layer: SaveResourceFlow {} not sent", report.Value);
}

void ServerSendHook::afterConnected(std::function<void()> action) {
    // The action is moved only into a filled slot; otherwise it is destroyed without running.
    if (const auto& wait = current().doSomeThingAfterConnected) return wait(std::move(action));
    platform::Log::warning("[ServerSendHook] no network layer: an action waiting for the connection was dropped");
}
