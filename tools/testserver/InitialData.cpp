/*
 * Builds the reply that gives a client its configuration and a copy of the account's state, so
 * later changes to the account don't reach a reply already made.
 */
#include "tools/testserver/InitialData.h"

const char* const BuiltInGameDetails =
    R"({"turnTime":20,"showDisconnectWait":2,"enableIgl":true,"sessionLengthUpdateRatio":1,"levelXps":[0,0,100,300,600]})";

common::duneforge::GetInitialDataRes initialDataOf(const Account& account, const std::string& gameDetails) {
    common::duneforge::GetInitialDataRes res;
    res.GameDetails = gameDetails.empty() ? std::string(BuiltInGameDetails) : gameDetails;
    res.PlayerData = account.player;
    MessagePack::OrderedMap<std::int32_t, std::int32_t> weapons;
    // The account keeps its shells as a list of pairs, while the reply needs a map keyed by shell
    // ID.
    for (const auto& [id, count] : account.weapons) weapons.insert(id, count);
    res.Weapons = std::move(weapons);
    res.TakenSocialPrizes = account.socialPrizes;
    res.PlayerBoughtAvatars = account.avatars;
    // The reply's element type is optional, so each tank is wrapped while it is copied; none of
    // them is null.
    std::vector<std::optional<common::duneforge::PlayerTankData>> tanks(account.tanks.begin(), account.tanks.end());
    res.PlayerTanksData = std::move(tanks);
    return res;
}
