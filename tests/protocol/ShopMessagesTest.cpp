// Shop and garage messages.
#include "WireTestSupport.h"

#include "protocol/game/ShopRecords.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

TEST(ShopMessages, ShopItemIsAFourteenElementArray) {
    DuneforgeShopItem pack;
    pack.SKU = "s";
    pack.Price = 50;
    pack.WeaponCounts = std::vector<std::optional<WeaponCount>>{WeaponCount{5, 2}};
    pack.PurchaseCurrency = PurchaseCurrency::GEM;
    pack.Token = "t";
    pack.PurchaseTime = platform::DateTime::fromCivil(2020, 1, 1);
    expectVectors({
        vec("DuneforgeShopItem", pack,
            "9e a1 73 32 00 00 00 91 92 05 02 c0 ca 00 00 00 00 00 01 a1 74 c0 d6 ff 5e 0b e1 00 c0"),
    });
}
