/*
 * Drives the tank views of the battle HUD in a started scene with the player's tank and the enemy
 * tank 21. A case fetches a tank's controller, then calls it directly or raises a service event,
 * and reads back sprites, active flags and object counts. Timed effects such as death and the
 * lootbox flight need the engine stepped past their delay before they can be checked. The
 * controllers keep state between calls, so the order of calls within a case matters.
 */
#include "HudFixture.h"

#include "battle_ui/AvatarHolderScript.h"
#include "battle_ui/TankUiController.h"
#include "protocol/game/BattleEventMessages.h"

#include <functional>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

class HudTankTest : public HudFixture {
protected:
    // The base set-up comes first, then the configuration, and the scene last, so each case begins
    // with both tanks already in place.
    void SetUp() override {
        HudFixture::SetUp();
        loadConfig();
        startScene(room(1, -1));
    }
    // Neither the tank nor its component is checked for null, so the id must belong to a tank of
    // the started scene.
    TankUiController& view(int id) const { return *tank(id)->getComponent<TankUiController>(); }
    // Compares the shown sprite with what loading the path returns, not the pixels. A null
    // renderer or an empty sprite counts as not showing it.
    static bool shows(const platform::SpriteRenderer* r, const std::string& path) {
        return r && r->sprite && r->sprite == platform::Sprite::load(path);
    }
    static bool shows(const platform::Image* i, const std::string& path) {
        return i && i->sprite && i->sprite == platform::Sprite::load(path);
    }
    // Objects of that name in the scene that are not on their way out.
    static int countNamed(const std::string& name) {
        int n = 0;
        // A std::function, because the lambda has to call itself for the children. Each object is
        // judged by its own active flag, so an active child under an inactive parent is still
        // counted.
        std::function<void(const platform::Transform&)> walk = [&](const platform::Transform& t) {
            n += t.gameObject().name == name && t.gameObject().activeSelf();
            for (const platform::Transform* c : t.children()) walk(*c);
        };
        for (platform::GameObject* root : platform::SceneManager::activeScene().rootObjects()) walk(root->transform());
        return n;
    }
};

TEST_F(HudTankTest, EveryTankIsDressedAndTheRightSideIsMirroredWithReadableTexts) {
    TankUiController& own = view(playerId);
    TankUiController& enemy = view(21);
    EXPECT_FALSE(own.isFlipped());
    EXPECT_TRUE(enemy.isFlipped());
    ASSERT_TRUE(own.tankHud && enemy.tankHud);
    // A negative x scale mirrors the bars. The lower bound of -1.01 leaves room for rounding
    // around -1 and fails if the mirrored HUD is also stretched.
    EXPECT_GT(enemy.tankHud->transform().localScale().x, -1.01f);
    EXPECT_LT(enemy.tankHud->transform().localScale().x, 0) << "the right side's bars read from the right";
    EXPECT_GT(enemy.degreeAndPowerText->transform().parent()->localScale().x, -2.0f);
    EXPECT_FALSE(enemy.degreeAndPowerText->transform().parent()->gameObject().activeSelf()) << "only the player's";
    EXPECT_TRUE(own.fuelImage) << "the player's tank drives the HUD's fuel bar";
    EXPECT_FALSE(enemy.fuelImage);
    EXPECT_TRUE(shows(own.healthImage.get(), "UI/Gameplay/HealthGreen"));
    EXPECT_TRUE(shows(enemy.healthImage.get(), "UI/Gameplay/HealthRed"));
    EXPECT_EQ(own.playerNameText->text(), "p11") << "bound to its avatar slot";
    ASSERT_TRUE(own.watchAnimator);
    // The argument works as a switch: 1 enables the animator and 0 disables it.
    own.SetWatchAnimator(1);
    EXPECT_TRUE(own.watchAnimator->enabled());
    own.SetWatchAnimator(0);
    EXPECT_FALSE(own.watchAnimator->enabled());
    EXPECT_TRUE(shows(own.tankBody.get(), "TankSkinSprites/1/0/body0"));
    EXPECT_TRUE(shows(enemy.tankBody.get(), "TankSkinSprites/2/0/body0"));
}

TEST_F(HudTankTest, ASkinFallsBackToSkinZeroAndAnUnknownTankToTankZero) {
    TankUiController& own = view(playerId);
    // Paths are built as tank/skin/part. Skin 7 of tank 3 falls back to skin 0 of the same tank,
    // while unknown tank 99 becomes tank 0 and keeps its skin 1, so the two fallbacks are
    // independent.
    const std::tuple<int, int, const char*> cases[] = {
        {3, 2, "TankSkinSprites/3/2/wheels"}, {3, 7, "TankSkinSprites/3/0/wheels"}, {99, 1, "TankSkinSprites/0/1/wheels"}};
    for (auto [tankId, skinId, wheels] : cases) {
        own.tankId = tankId;
        own.skinId = skinId;
        // Takes no arguments and reads both ids from the fields, so they have to be set first.
        own.SetSKin();
        EXPECT_TRUE(shows(own.tankWheel.get(), wheels)) << tankId << "/" << skinId;
    }
    ASSERT_TRUE(own.deadTankParticle);
    EXPECT_TRUE(shows(own.deadTankParticle->getComponent<platform::SpriteRenderer>(), TankUiController::destroyedTankSprite));
}

TEST_F(HudTankTest, DamageSmokeShowsAtSixtyAndAtThirtyFive) {
    TankUiController& own = view(playerId);
    // Health, then whether rear and front smoke are expected. Both limits are inclusive: 61 gives
    // none, 60 the rear one, 36 still the rear alone, 35 both.
    const std::tuple<float, bool, bool> cases[] = {{61, false, false}, {60, true, false}, {36, true, false}, {35, true, true}};
    for (auto [health, rear, front] : cases) {
        // Both are switched off before each value, so a smoke left on by the previous health
        // cannot pass for one shown by this call.
        own.tankDestructionParticleOnBack->setActive(false);
        own.tankDestructionParticleOnFront->setActive(false);
        own.setTankSpriteAndParticle(health);
        EXPECT_EQ(own.tankDestructionParticleOnBack->activeSelf(), rear) << health;
        EXPECT_EQ(own.tankDestructionParticleOnFront->activeSelf(), front) << health;
    }
}

TEST_F(HudTankTest, OneBulletShowsOneDamageDoublerImpact) {
    TankUiController& enemy = view(21);
    // The scene may already hold objects of this name, so the difference is what gets checked.
    const int before = countNamed("DamageDoubler");
    enemy.createDamageDoubler("b1", {1, 1}, 2, 30);
    enemy.createDamageDoubler("b1", {1, 1}, 2, 30); // a second piece of the same shell
    enemy.createDamageDoubler("b2", {1, 1}, 1, 30); // no doubler on this one
    enemy.createDamageDoubler("b3", {1, 1}, 2, 0);  // no damage
    EXPECT_EQ(countNamed("DamageDoubler") - before, 1);
    // Four calls leave three entries, as many as there are different shell ids. A shell is
    // therefore remembered even when it shows no impact, and the repeated "b1" adds nothing.
    EXPECT_EQ(enemy.showedDamageDoublers.size(), 3u);
}

TEST_F(HudTankTest, ATankDiesOnceWithOneCraterAndOneExplosion) {
    TankUiController& enemy = view(21);
    enemy.afterTankDeath();
    enemy.afterTankDeath();
    enemy.afterTankDeathIE(); // the close-up of the last kill asks too
    EXPECT_EQ(countNamed("TankExplosion"), 1);
    // The explosion is counted straight away, but the swap to the wreck is checked after 0.2 s of
    // engine time.
    engine->stepSeconds(0.2f);
    EXPECT_TRUE(enemy.deadTankParticle->activeSelf());
    EXPECT_FALSE(enemy.tankBody->gameObject().activeSelf());
    for (platform::Transform* c : enemy.tankHud->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());
    // Health 10 lies below both smoke limits, so a living tank would smoke at the front here.
    enemy.setTankSpriteAndParticle(10);
    EXPECT_FALSE(enemy.tankDestructionParticleOnFront->activeSelf()) << "a wreck smokes no more";
}

TEST_F(HudTankTest, AChatBubbleShowsOnlyTheSendersOwnKnownItem) {
    TankUiController& enemy = view(21);
    auto* bubble = enemy.tankHud->transform().find("ChatBubble");
    auto* text = bubble->find("Text")->gameObject().getComponent<platform::Text>();
    const auto chat = [this](int player, int item) {
        ChatSent sent;
        sent.PlayerID = player;
        sent.MessageCode = item;
        // Raised on the service itself, so the message reaches the bubble the way a received one
        // would.
        service->OnChatSent.raise(sent);
    };
    // The two refused messages come first, while the bubble is still hidden. After an accepted one
    // it would already be visible and the checks would prove nothing.
    chat(playerId, 2);
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "another player's item";
    chat(21, 99);
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "an unknown item";
    chat(21, 2);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    EXPECT_EQ(text->text(), resources->gameDetails.chatItems[2].text);
}

TEST_F(HudTankTest, TheVictoryLootboxFliesToThePlayersSlotOrIsSkippedWithoutOne) {
    ui->createVictoryLootbox({4, 0}, LootboxType::GOLDEN);
    ASSERT_EQ(countNamed("VictoryLootbox"), 1);
    // Steps just past the delay and the flight, so the chest has landed and the slot flashes. The
    // next step outlasts the linger time, after which the chest is gone.
    engine->stepSeconds(UIManagerGameplay::lootboxDelay + UIManagerGameplay::lootboxFlight + 0.1f);
    EXPECT_EQ(countNamed("AvatarFlash"), 1);
    engine->stepSeconds(UIManagerGameplay::lootboxLinger + 0.1f);
    EXPECT_EQ(countNamed("VictoryLootbox"), 0);

    // With all the holders' ids at zero no slot matches the player. The chest is then not created
    // at all, and the log says why.
    for (auto* holder : ui->upPanel->getComponentsInChildren<AvatarHolderScript>(true)) holder->playerId = 0;
    ui->createVictoryLootbox({4, 0}, LootboxType::BRONZE);
    EXPECT_EQ(countNamed("VictoryLootbox"), 0);
    EXPECT_TRUE(log.contains("no avatar slot for the player"));
}

} // namespace
