#pragma once

#include "tools/testserver/Account.h"
#include "tools/testserver/StarterKit.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The accounts of one server run and the rules by which a login finds one. Used on the server thread only.
class AccountBook {
public:
    struct Outcome {
        Account* account = nullptr; // the logged-in account; null when the login failed
        std::string message;        // why it failed
    };

    AccountBook(bool registerNewDevices, StarterKit kit) : registerNewDevices_(registerNewDevices), kit_(std::move(kit)) {}

    Account& addUser(const std::string& username, const std::string& password);

    // The automatic login. With a user name: that account, whose password must match (a guest account,
    // which has none, must come from its own device). Without one: the device's account, made on first use
    // when new devices are registered.
    Outcome authenticate(const std::optional<std::string>& username, const std::optional<std::string>& password,
                         const std::string& deviceId);
    // The login panel's user name and password; only accounts with a password.
    Outcome authenticateOldUser(const std::optional<std::string>& username, const std::optional<std::string>& password);
    // A new guest account for the device.
    Account& addGuest(const std::string& deviceId);

    Account* find(std::int32_t playerId);
    Account* findByName(const std::string& username);
    Account* findByEmail(const std::string& email);

private:
    Account& make(std::string username, std::optional<std::string> password, std::string deviceId);
    Outcome loggedIn(Account& account);

    bool registerNewDevices_;
    StarterKit kit_;
    std::int32_t nextPlayerId_ = 1001;
    std::map<std::int32_t, Account> accounts_;
};
