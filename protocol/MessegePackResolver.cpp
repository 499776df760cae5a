/*
 * Has the four union formatters prepare their tables once per process, under a mutex, and records
 * completion in a flag that can be read without the lock.
 */
#include "protocol/MessegePackResolver.h"

#include "platform/core/Log.h"
#include "protocol/formatters/BaseErrorMessageFormatter.h"
#include "protocol/formatters/MessageFormatter.h"
#include "protocol/formatters/PostDataBaseFormatter.h"
#include "protocol/formatters/ServiceDataFormatter.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex setUpMutex;
std::atomic<bool> registered{false};

} // namespace

void MessegePackResolver::Initialize() {
    std::lock_guard lock(setUpMutex);
    if (registered.load()) return;
    MessagePack::Formatters::MessageFormatter::prepare();
    MessagePack::Formatters::BaseErrorMessageFormatter::prepare();
    MessagePack::Formatters::PostDataBaseFormatter::prepare();
    MessagePack::Formatters::ServiceDataFormatter::prepare();
    // Set only after the four prepare calls return: if one throws, the flag stays false and a
    // later Initialize runs them again.
    registered.store(true);
    platform::Log::info("[MessegePackResolver] serializer registered");
}

bool MessegePackResolver::serializerRegistered() { return registered.load(); }
