#pragma once

#include "tools/testserver/Account.h"

#include <string>

// What a new account starts with: a built-in kit, or one read from an initial-data JSON file (the members of
// the initial-data reply without the configuration: PlayerData, Weapons, TakenSocialPrizes,
// PlayerBoughtAvatars, PlayerTanksData). The account's own id, names and invite code replace the file's.
class StarterKit {
public:
    StarterKit();
    // Throws std::runtime_error when the text is not such a JSON object.
    static StarterKit fromJson(const std::string& text);

    void giveTo(Account& account) const;

private:
    common::duneforge::FullPlayerData player_;
    std::vector<std::pair<std::int32_t, std::int32_t>> weapons_;
    std::vector<common::duneforge::PlayerTankData> tanks_;
    std::vector<std::int32_t> avatars_;
    std::vector<common::duneforge::SocialType> socialPrizes_;
};
