/*
 * Builds the data a new account begins with and copies it into the account. The default
 * constructor fills a small built-in kit; fromJson() starts from that same kit and lays the file's
 * members over it, so whatever the text leaves out keeps its built-in value. giveTo() leaves the
 * kit unchanged, so one kit can serve many accounts.
 */
#include "tools/testserver/StarterKit.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using nlohmann::json;

// A missing or null member leaves `out` as it was, which is how defaults survive. A value of the
// wrong JSON type makes get() throw, and fromJson() turns that into its own error.
template <class T>
void read(const json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

// Overload for optional strings: being no template, it is preferred over the one above, and it
// reads a plain string into the optional.
void read(const json& j, const char* key, std::optional<std::string>& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<std::string>();
}

void readPlayer(const json& j, common::duneforge::FullPlayerData& p) {
    read(j, "Level", p.Level);
    read(j, "Avatar", p.Avatar);
    read(j, "ArmorUpgrade", p.ArmorUpgrade);
    read(j, "MotorUpgrade", p.MotorUpgrade);
    read(j, "PlayerGroup", p.PlayerGroup);
    read(j, "Coin", p.Coin);
    read(j, "Gem", p.Gem);
    read(j, "Ticket", p.Ticket);
    read(j, "Xp", p.Xp);
    read(j, "RewardState", p.RewardState);
    read(j, "IsTester", p.IsTester);
    read(j, "Version", p.Version);
    read(j, "CurrentTankID", p.CurrentTankID);
    read(j, "CurrentTankSkin", p.CurrentTankSkin);
    read(j, "WinCount", p.WinCount);
    read(j, "LoseCount", p.LoseCount);
    read(j, "IsPayingUser", p.IsPayingUser);
    read(j, "HasTurboMode", p.HasTurboMode);
    read(j, "hasRealtimeMode1VS1", p.hasRealtimeMode1VS1);
    read(j, "hasRealtimeMode2VS2", p.hasRealtimeMode2VS2);
    read(j, "RemovedAd", p.RemovedAd);
}

} // namespace

StarterKit::StarterKit() {
    player_.Level = 1;
    player_.Coin = 500;
    player_.Gem = 20;
    player_.Ticket = 5;
    common::duneforge::PlayerTankData tank;
    tank.PlayerBoughtSkins = std::vector<std::int32_t>{0};
    tanks_ = {tank};
    weapons_ = {{0, 10}};
    avatars_ = {0};
}

StarterKit StarterKit::fromJson(const std::string& text) {
    StarterKit kit;
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        if (auto p = j.find("PlayerData"); p != j.end() && p->is_object()) readPlayer(*p, kit.player_);
        if (auto w = j.find("Weapons"); w != j.end() && w->is_object()) {
            // A given Weapons object replaces the built-in weapon instead of adding to it, so an
            // empty object leaves the account with none.
            kit.weapons_.clear();
            // JSON object keys are text, so the weapon id is parsed from the key: {"3": 12}
            // becomes the pair (3, 12). A key that doesn't start with a number makes stoi throw.
            for (const auto& [id, count] : w->items()) kit.weapons_.emplace_back(std::stoi(id), count.get<std::int32_t>());
        }
        if (auto t = j.find("PlayerTanksData"); t != j.end() && t->is_array()) {
            kit.tanks_.clear();
            for (const auto& e : *t) {
                common::duneforge::PlayerTankData tank;
                read(e, "TankID", tank.TankID);
                read(e, "FuelLevel", tank.FuelLevel);
                read(e, "ArmorLevel", tank.ArmorLevel);
                read(e, "MotorLevel", tank.MotorLevel);
                read(e, "CurrentSkin", tank.CurrentSkin);
                // Read through a local list so that a tank without this member ends up with an
                // empty skin list, not with the built-in tank's skin 0.
                std::vector<std::int32_t> skins;
                read(e, "PlayerBoughtSkins", skins);
                tank.PlayerBoughtSkins = skins;
                kit.tanks_.push_back(tank);
            }
        }
        read(j, "PlayerBoughtAvatars", kit.avatars_);
        std::vector<std::int32_t> social;
        read(j, "TakenSocialPrizes", social);
        for (auto s : social) kit.socialPrizes_.push_back(static_cast<common::duneforge::SocialType>(s));
    } catch (const std::exception& e) {
        // Parse errors, wrong types and bad weapon ids all leave as one runtime_error with the
        // same prefix, so a caller has a single type to catch.
        throw std::runtime_error(std::string("bad initial data: ") + e.what());
    }
    return kit;
}

void StarterKit::giveTo(Account& a) const {
    // The whole record is copied first and the account's own identity is written over it
    // afterwards; in the other order the kit's values would wipe out the id and names. Account 7
    // gets the invite code "D7".
    a.player = player_;
    a.player.PlayerID = a.playerId;
    a.player.Username = a.username;
    a.player.Nickname = a.username;
    a.player.InviteCode = fmt::format("D{}", a.playerId);
    a.weapons = weapons_;
    a.tanks = tanks_;
    a.avatars = avatars_;
    a.socialPrizes = socialPrizes_;
}
