// Pictures of the chest screens in their main states, written to the screens folder.
#include "ChestsFixture.h"

#include "progression/DailyRewardManager.h"
#include "progression/FreeChestPanel.h"
#include "progression/MenuLootboxesManager.h"

#include "protocol/game/RewardMessages.h"

#include "platform/render/Renderer.h"

#include <filesystem>

namespace {

using namespace common::duneforge;

// Walks the chest screens through their states and saves a picture of each. The pictures are not
// compared with anything; the test fails when a screen is not reached or a file is not written.
class ChestPicturesTest : public ChestsFixture {
protected:
    // Set in the constructor, before SetUp runs, because serverOptions() copies the list when the
    // server is configured.
    ChestPicturesTest() { startingChests = {LootboxType::GOLDEN}; }
    void SetUp() override {
        ChestsFixture::SetUp();
        // The same size as the canvas that open() builds, so one canvas unit is one pixel.
        renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    }
    void TearDown() override {
        // The base tears down while the renderer still exists; only then is it released.
        ChestsFixture::TearDown();
        renderer.reset();
    }
    // Draws the screen as it stands and moves no clock, so callers first pass the time that an
    // animation needs. "slots_ready" becomes chests_slots_ready.png.
    void save(const std::string& name) {
        renderer->renderFrame();
        const std::string path = std::string(DUNEFORGE_SCREENS_DIR) + "/chests_" + name + ".png";
        EXPECT_TRUE(renderer->saveScreenshot(path)) << path;
    }
    // Fills all four slots with chests in one state by handing the manager a list directly,
    // without asking the server.
    void drawSlots(LootboxType a, LootboxType b, LootboxType c, LootboxType d, MenuLootboxState state) {
        std::vector<std::optional<common::duneforge::MenuLootbox>> list;
        int id = 1;
        for (LootboxType t : {a, b, c, d}) {
            common::duneforge::MenuLootbox m;
            m.ID = id++;
            m.Type = t;
            m.State = state;
            // The id has already moved on, so the first chest ends in 2 * 3600 + 754 = 7954
            // seconds, or 2:12:34, and each later one an hour after the one before.
            m.EndTime = clock->utcNow() + platform::TimeSpan::fromSeconds(3600.0 * id + 754);
            list.push_back(m);
        }
        MenuLootboxesManager::instance->setLootboxes(list);
        pass(0.1);
    }
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(ChestPicturesTest, TheSlotsTheOpeningTheDailyRewardAndTheFreeChest) {
    open({"Screens/Menu/WinChestSlots", "Screens/Menu/MenuLootboxPanel", "Screens/Menu/DailyRewardPanel",
          "Screens/Menu/FreeChestBlock", "Screens/Menu/FreeChestPanel"});
    // The screens ask for their own state when they open. Waiting for both requests, and a moment
    // for the replies, keeps those from overwriting the lists drawn below.
    ASSERT_TRUE(pump([&] { return count<GetMenuLootboxesArgs>() >= 1 && count<GetFreeChestStateArgs>() >= 1; }));
    pass(0.2);
    node("FreeChestBlock")->setActive(false);
    auto& slots = *MenuLootboxesManager::instance;
    slots.canISkipLootboxByAd = true;
    drawSlots(LootboxType::BRONZE, LootboxType::SILVER, LootboxType::GOLDEN, LootboxType::BRONZE, MenuLootboxState::NOT_STARTED);
    save("slots_closed");
    drawSlots(LootboxType::BRONZE, LootboxType::SILVER, LootboxType::GOLDEN, LootboxType::SILVER, MenuLootboxState::PENDING);
    save("slots_opening");
    drawSlots(LootboxType::GOLDEN, LootboxType::SILVER, LootboxType::BRONZE, LootboxType::GOLDEN, MenuLootboxState::READY);
    save("slots_ready");
    press("WinChestSlots/Slots/Slot0/ChestButton");
    pass(0.5);
    save("opening_closed");

    // The claim's reward flies out: coins, gems, tickets and two shells.
    server->setReply<ClaimMenuLootboxArg>([](const ClaimMenuLootboxArg&) {
        // Lootbox and Weapons are optional, so each is emplaced before it is filled. The reply has
        // to be in place before the chest is pressed, because that press sends the claim.
        ClaimMenuLootboxRes res;
        res.Result = true;
        res.Lootbox.emplace();
        res.Lootbox->Coin = 120;
        res.Lootbox->Gem = 3;
        res.Lootbox->Ticket = 1;
        res.Lootbox->Weapons.emplace();
        res.Lootbox->Weapons->append(1, 4);
        res.Lootbox->Weapons->append(2, 2);
        // Present but empty: after the claim no chest is left in the slots, which is why they are
        // drawn again further down.
        res.MenuLootboxes.emplace();
        return res;
    });
    press("MenuLootboxPanel/Chest");
    pass(0.2);
    save("opening_shaking");
    // The skip button marks that the opening is under way; the time after it lets the items fly
    // out.
    ASSERT_TRUE(pump([&] { return shown("MenuLootboxPanel/SkipButton"); }));
    pass(2.5);
    save("opening_items");
    press("MenuLootboxPanel/OkButton");

    drawSlots(LootboxType::BRONZE, LootboxType::SILVER, LootboxType::GOLDEN, LootboxType::SILVER, MenuLootboxState::PENDING);
    press("WinChestSlots/Slots/Slot1/OpenNowButton");
    pass(0.1);
    save("slots_openitnow");
    // Closes the box so that it does not cover the later pictures.
    press("OpenItNowPanel/Box/CancelButton");

    // Day and readiness are set while the panel is still hidden, so it appears with both already
    // known.
    DailyRewardManager::instance->setReadyDay(2);
    DailyRewardManager::instance->setDailyRewardReady(true);
    node("DailyRewardPanel")->setActive(true);
    pass(0.5);
    save("daily_ready");
    node("DailyRewardPanel")->setActive(false);

    node("FreeChestBlock")->setActive(true);
    ASSERT_TRUE(pump([&] { return shown("FreeChestBlock/Block/Ready"); }));
    node("WinChestSlots")->setActive(false);
    save("freechest_block");
    press("FreeChestBlock/Block/Ready");
    ASSERT_TRUE(pump([&] { return shown("FreeChestPanel"); }));
    pass(0.5);
    save("freechest_card");
    node("FreeChestPanel")->setActive(false);
    pass(1);
    save("freechest_waiting");
    // The same panel is filled by hand with two shell kinds, so this picture does not depend on
    // the reward the server gave for the card.
    node("FreeChestPanel")->setActive(true);
    Lootbox shells;
    shells.Weapons.emplace();
    shells.Weapons->append(1, 3);
    shells.Weapons->append(2, 5);
    node("FreeChestPanel")->getComponent<FreeChestPanel>()->setPanel(shells, FreeChestRewardType::BULLET);
    pass(0.5);
    save("freechest_bullets");
}

} // namespace
