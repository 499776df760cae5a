#pragma once

#include "data/SealedJson.h"

#include <string>

// A bot opponent that the player befriended after a battle; kept only on this device.
struct BotFriend {
    std::string Username;
    int Avatar = 0;
    int Level = 0;

    bool operator==(const BotFriend&) const = default;
};

inline nlohmann::ordered_json toSealedJson(const BotFriend& f) {
    return {{"Username", f.Username}, {"Avatar", f.Avatar}, {"Level", f.Level}};
}

inline void fromSealedJson(const nlohmann::json& j, BotFriend& f) {
    readSealedMember(j, "Username", f.Username);
    readSealedMember(j, "Avatar", f.Avatar);
    readSealedMember(j, "Level", f.Level);
}
