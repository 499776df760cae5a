/*
 * Creates the accounts of a run and decides which one a login belongs to. Every new account passes
 * through make, which numbers it and gives it the starter kit, and every successful login through
 * loggedIn, which marks the account as usable for a later reconnect. A failed login returns a null
 * account with a message. The references and pointers handed out stay valid while the book grows,
 * because std::map does not move its elements.
 */
#include "tools/testserver/AccountBook.h"

#include <fmt/format.h>

#include <utility>

namespace {

bool present(const std::optional<std::string>& s) { return s && !s->empty(); }

// Compares without stopping at the first difference.
bool samePassword(const std::string& a, const std::string& b) {
    // The loop runs over the whole of a, the stored password, and collects differences in diff. A
    // length mismatch sets diff at once, so "ab" against "abc" fails even though the letters
    // compared are equal.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

} // namespace

Account& AccountBook::make(std::string username, std::optional<std::string> password, std::string deviceId) {
    const std::int32_t id = nextPlayerId_++;
    Account& a = accounts_[id];
    a.playerId = id;
    // An empty name marks a guest and is replaced by one built from the id, such as "guest-1001"
    // for the first account.
    a.username = username.empty() ? fmt::format("guest-{}", id) : std::move(username);
    a.password = std::move(password);
    a.deviceId = std::move(deviceId);
    kit_.giveTo(a);
    return a;
}

Account& AccountBook::addUser(const std::string& username, const std::string& password) {
    return make(username, password, {});
}

Account& AccountBook::addGuest(const std::string& deviceId) { return make({}, std::nullopt, deviceId); }

AccountBook::Outcome AccountBook::loggedIn(Account& account) {
    account.loggedInThisRun = true;
    return {&account, {}};
}

AccountBook::Outcome AccountBook::authenticate(const std::optional<std::string>& username,
                                               const std::optional<std::string>& password,
                                               const std::string& deviceId) {
    // An empty user name counts as none and leads to the device lookup below.
    if (present(username)) {
        Account* a = findByName(*username);
        if (!a) return {nullptr, "Unknown user"};
        if (a->password) {
            if (!password || !samePassword(*a->password, *password)) return {nullptr, "Wrong password"};
        } else if (deviceId.empty() || a->deviceId != deviceId) {
            return {nullptr, "Unknown device"};
        }
        return loggedIn(*a);
    }
    // Accounts added by addUser have an empty device id, so an empty id must not be used to look
    // for an owner.
    if (deviceId.empty()) return {nullptr, "No device"};
    for (auto& [id, a] : accounts_)
        if (!a.password && a.deviceId == deviceId) return loggedIn(a);
    if (!registerNewDevices_) return {nullptr, "Unknown device"};
    return loggedIn(addGuest(deviceId));
}

AccountBook::Outcome AccountBook::authenticateOldUser(const std::optional<std::string>& username,
                                                      const std::optional<std::string>& password) {
    // An unknown name, a guest account and a wrong password all end in the same message.
    Account* a = present(username) ? findByName(*username) : nullptr;
    if (!a || !a->password || !password || !samePassword(*a->password, *password))
        return {nullptr, "نام کاربری یا رمز عبور اشتباه است"};
    return loggedIn(*a);
}

Account* AccountBook::find(std::int32_t playerId) {
    auto it = accounts_.find(playerId);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account* AccountBook::findByName(const std::string& username) {
    // A linear search in id order. Names are not checked for duplicates when accounts are made, so
    // the oldest account with the name is found.
    for (auto& [id, a] : accounts_)
        if (a.username == username) return &a;
    return nullptr;
}

Account* AccountBook::findByEmail(const std::string& email) {
    for (auto& [id, a] : accounts_)
        if (a.player.Email == email) return &a;
    return nullptr;
}
