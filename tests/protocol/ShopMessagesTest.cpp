// Shop and garage messages.
#include "WireTestSupport.h"

#include "protocol/game/ReplyTexts.h"
#include "protocol/game/ShopMessages.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

TEST(ShopMessages, Vectors) {
    DuneforgeShopItem pack;
    pack.SKU = "s";
    pack.Price = 50;
    pack.WeaponCounts = std::vector<std::optional<WeaponCount>>{WeaponCount{5, 2}};
    pack.PurchaseCurrency = PurchaseCurrency::GEM;
    pack.Token = "t";
    pack.PurchaseTime = platform::DateTime::fromCivil(2020, 1, 1);
    PurchaseArgs purchase;
    purchase.Token = "t";
    purchase.SKU = "s";
    purchase.Market = 1;
    PurchaseRes bought;
    bought.Result = true;
    // A present item with nothing set still writes its 14 elements, including the twelve-byte form
    // of the unset purchase time. Compare the skip reply below, where the absent TankPartState is
    // a single nil.
    bought.ShopItem = DuneforgeShopItem{};
    StartTankUpgradeRes started;
    started.TankPartState = TankPartState{TankPart::ARMOR, 2, TankPartUpgradeState::PENDING, platform::DateTime::fromCivil(2020, 1, 1)};
    SkipTankUpgradeByGemRes skip;
    skip.ErrorType = ErrorType::NOT_ENOUGH_GEM;
    GetTankStateRes states;
    states.TankPartStates = std::vector<std::optional<TankPartState>>{std::nullopt};
    BuyBulletArgs bullets;
    bullets.WeaponID = 5;
    bullets.Count = 10;
    ChangeTankSkinArgs change;
    // Skin and tank get different numbers, so exchanging the two keys would turn 03 02 into 02 03
    // and fail the vector. The purchase of a skin below uses the same pair.
    change.SkinID = 3;
    change.TankID = 2;
    BuyTankSkinArgs buySkin;
    buySkin.TankSkinID = 3;
    buySkin.TankID = 2;
    // The frame entries include the envelope with the message key, such as 0x69 for 105, while the
    // vec entries give the value's own bytes without it.
    expectVectors({
        frame("ShopVisitsCountArgs", ShopVisitsCountArgs{}, "92 d2 00 00 00 69 90"),
        frame("GetLostWeaponsCostArgs", GetLostWeaponsCostArgs{}, "92 d2 00 00 00 b0 90"),
        vec("BuyBulletArgs shell 5, count 10", bullets, "92 05 0a"),
        vec("GetTankStateArgs from the main menu", GetTankStateArgs{}, "91 00"),
        vec("ChangeTankSkinArgs skin 3 of tank 2", change, "92 03 02"),
        vec("BuyTankSkinArgs skin 3 of tank 2", buySkin, "92 03 02"),
        vec("PurchaseArgs", purchase, "93 a1 74 a1 73 01"),
        vec("DuneforgeShopItem, 14 elements", pack,
            "9e a1 73 32 00 00 00 91 92 05 02 c0 ca 00 00 00 00 00 01 a1 74 c0 d6 ff 5e 0b e1 00 c0"),
        vec("PurchaseRes, 4 elements", bought,
            "94 c3 c0 9e c0 00 00 00 00 c0 c0 ca 00 00 00 00 00 00 c0 c0 "
            "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 c0 c2"),
        vec("StartTankUpgradeRes, TankPartState at 3", started, "95 c2 c0 00 94 01 02 01 d6 ff 5e 0b e1 00 00"),
        vec("SkipTankUpgradeByGemRes, TankPartState at 3", skip, "95 c2 00 c0 c0 02"),
        vec("GetTankStateRes", states, "91 91 c0"),
    });
}

// The two letters look alike on screen, so the expected text is spelled in bytes. Retyping the
// reply with the Persian letter (db 8c) would make this comparison fail.
TEST(ShopMessages, PurchaseSuccessKeepsItsArabicYeh) {
    // "خريد با موفقيت انجام شد." with U+064A (d9 8a) in both words, where Persian would use U+06CC.
    EXPECT_EQ(ReplyTexts::PurchaseSucceeded,
              "\xd8\xae\xd8\xb1\xd9\x8a\xd8\xaf \xd8\xa8\xd8\xa7 \xd9\x85\xd9\x88\xd9\x81\xd9\x82\xd9\x8a\xd8\xaa "
              "\xd8\xa7\xd9\x86\xd8\xac\xd8\xa7\xd9\x85 \xd8\xb4\xd8\xaf.");
    EXPECT_EQ(ReplyTexts::PurchaseNotVerified, "purchase not verified by server");
}

TEST(ShopMessages, DumpsRedactPurchaseTokens) {
    PurchaseArgs purchase;
    purchase.Token = "purchase-secret";
    purchase.SKU = "gems_1";
    PurchaseRes bought;
    bought.ShopItem = DuneforgeShopItem{};
    // The item has to be present before its token can be set through the arrow, hence the default
    // item assigned just above.
    bought.ShopItem->Token = "purchase-secret";
    // The first dump has the token at the top level and the second has it inside the nested shop
    // item, so redaction is checked at both depths.
    for (const std::string& text : {MessagePack::dump(purchase), MessagePack::dump(bought)}) {
        EXPECT_EQ(text.find("purchase-secret"), std::string::npos) << text;
        // Absence of the secret alone would also hold if the field were dropped from the dump.
        // This line requires the name to remain with the marker in place of the value.
        EXPECT_NE(text.find("Token = <redacted>"), std::string::npos) << text;
    }
    // Redaction applies to single fields: the SKU of the same message stays readable.
    EXPECT_NE(MessagePack::dump(purchase).find("SKU = \"gems_1\""), std::string::npos);
}
