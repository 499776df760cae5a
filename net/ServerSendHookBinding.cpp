/*
 * Points the hook's send slots at one service held by reference, so that service must outlive the
 * binding; unbinding replaces the whole hook with a default-constructed one.
 */
#include "net/ServerSendHookBinding.h"

void ServerSendHookBinding::bind(Holmgate::NewNetworkService& service, AfterConnected afterConnected) {
    ServerSendHook& hook = ServerSendHook::current();
    hook.SendBuyBullet = [&service](int weaponId, int count) { service.SendBuyBullet(weaponId, count); };
    hook.SendAdWatched = [&service](const std::string& where) { service.SendAdWatched(where); };
    hook.doSomeThingAfterConnected = std::move(afterConnected);
}

void ServerSendHookBinding::unbind() { ServerSendHook::current() = ServerSendHook{}; }
