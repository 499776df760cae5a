#pragma once

#include "data/JsonRecord.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RoomRecords.h"
#include "protocol/game/ShopRecords.h"

#include <string_view>

// The records that the game configuration shares with the wire; in the configuration they are
// keyed by the same member names.
using Cost = common::duneforge::Cost;
using DuneforgeShopItem = common::duneforge::DuneforgeShopItem;
using TurboModeData = common::duneforge::TurboModeData;

// A shop pack of the configuration never carries shells or a purchase time: those two members are
// filled only by purchase replies.
template <>
struct JsonRecord::Skipped<common::duneforge::DuneforgeShopItem> {
    static bool contains(std::string_view name) { return name == "WeaponCounts" || name == "PurchaseTime"; }
};
