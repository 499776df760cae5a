/*
 * Turns the configuration JSON into a FriendRules value and finds avatars in it by id. Whatever is
 * missing from the text or has the wrong type keeps its default, so malformed input gives usable
 * rules instead of an exception.
 */
#include "tools/testserver/FriendRules.h"

#include <nlohmann/json.hpp>

namespace {

template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    // A quoted number such as "300" is a string and therefore leaves the default.
    if (it == j.end() || !it->is_number()) return;
    out = it->get<T>();
}

} // namespace

FriendRules FriendRules::fromGameDetails(const std::string& text) {
    FriendRules r;
    // The false turns parse exceptions off: bad text yields a discarded value, which is no object
    // and so returns the defaults.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return r;
    read(j, "invitationPrize", r.invitationPrize);
    read(j, "saveAccountReward", r.saveAccountReward);
    read(j, "friendlyBattleTimeoutTime", r.friendlyBattleTimeoutTime);
    if (auto it = j.find("avatars"); it != j.end() && it->is_array()) {
        for (const auto& a : *it) {
            if (!a.is_object()) continue;
            Avatar avatar;
            read(a, "id", avatar.id);
            read(a, "unlockLevel", avatar.unlockLevel);
            if (auto cost = a.find("cost"); cost != a.end() && cost->is_object()) {
                read(*cost, "Coin", avatar.coins);
                read(*cost, "Gem", avatar.gems);
            }
            r.avatars.push_back(avatar);
        }
    }
    return r;
}

const FriendRules::Avatar* FriendRules::findAvatar(std::int32_t id) const {
    for (const Avatar& a : avatars)
        if (a.id == id) return &a;
    return nullptr;
}
