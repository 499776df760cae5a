/*
 * Shows and removes the two pickups of a battle, the loot box and the damage doubler, and plays
 * out the taking of a loot box. Both follow plan lists in BattleDetails whose records name a turn:
 * an expired pickup is dropped first, then the record planned for the current remainingTurnsCount
 * is shown, with at most one of each kind held at a time. When a box is taken, the message credits
 * the local player's shells if that player took it, sends shell icons flying to the taker and
 * removes the box.
 */
#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/InGameLootbox.h"
#include "battle/PickupTemplates.h"
#include "battle/TankController.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "protocol/formatters/FiniteValues.h"
#include "shells/DamageDoubler.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

const GameDetails& pickupDetails() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

platform::Vector2 at(const std::optional<GameVector2>& p) { return p ? platform::Vector2{p->x, p->y} : platform::Vector2{}; }

// The pickup's component sits on the first child of the prefab, not on the object that is
// instantiated and kept. An empty handle gives null.
platform::GameObject* firstChild(const platform::Ref<platform::GameObject>& o) {
    platform::Transform* c = o ? o->transform().getChild(0) : nullptr;
    return c ? &c->gameObject() : nullptr;
}

} // namespace

// A shown pickup expires by its own plan turn, so a later record whose turn happens to line up
// never removes it early.
void GameplayManager::createAndRemoveInGameLootbox() {
    BattleDetails* bd = BattleDetails::instance.get();
    const GameDetails& gd = pickupDetails();
    if (!bd || !bd->currentEventData.IsInGameLootboxEnabled || !gd.enableIgl || !bd->inGameLootboxes || isTutorial ||
        bd->gameMode == GameMode::Training)
        return;
    const int now = remainingTurnsCount;
    if (createdInGameLootbox) {
        platform::GameObject* box = firstChild(createdInGameLootbox);
        auto* shown = box ? box->getComponent<::InGameLootbox>() : nullptr;
        // Turns are numbered by how many remain, so an old box has a higher number than the
        // current turn: with Turn 10 and iglTurnsToRemain 2, it goes once 8 turns or fewer remain.
        if (shown && shown->inGameLootbox.Turn >= now + gd.iglTurnsToRemain) {
            destroyIt(createdInGameLootbox->transform().position(), false);
            // destroyIt needs the handle to remove the object after its delay, so the handle is
            // dropped only afterwards. Dropping it lets a new box appear in this same call.
            createdInGameLootbox.reset();
        }
    }
    if (createdInGameLootbox) return;
    for (const auto& record : *bd->inGameLootboxes) {
        if (record.Turn != now) continue;
        PickupTemplates::registerBuilders();
        platform::GameObject* o = platform::Resources::instantiate(inGameLootboxPrefab, at(record.Position));
        if (!o) return;
        createdInGameLootbox = o;
        // The expiry check above reads the turn from this copy of the record.
        if (platform::GameObject* box = firstChild(createdInGameLootbox))
            if (auto* component = box->getComponent<::InGameLootbox>()) component->inGameLootbox = record;
        return;
    }
}

// Works as the loot box does, but the turn is kept in createdDamageDoublerTurn beside the handle,
// so expiry does not depend on finding a component. Training mode does not stop it.
void GameplayManager::createAndRemoveDamageDoubler() {
    BattleDetails* bd = BattleDetails::instance.get();
    if (!bd || isTutorial || !bd->damageDoublers) return;
    const int now = remainingTurnsCount;
    if (createdDamageDoubler && createdDamageDoublerTurn >= now + pickupDetails().dDTurnsToRemain) {
        platform::GameObject* doubler = firstChild(createdDamageDoubler);
        // The doubler's own removal is preferred, and the plain destroy covers a prefab without
        // that behaviour.
        if (auto* behaviour = doubler ? doubler->getComponent<::DamageDoubler>() : nullptr)
            behaviour->destroyIt();
        else
            platform::destroy(createdDamageDoubler.get());
        createdDamageDoubler.reset();
    }
    if (createdDamageDoubler) return;
    for (const auto& record : *bd->damageDoublers) {
        if (record.Turn != now) continue;
        PickupTemplates::registerBuilders();
        platform::GameObject* o = platform::Resources::instantiate(damageDoublerPrefab, at(record.Position));
        if (!o) return;
        createdDamageDoubler = o;
        createdDamageDoublerTurn = record.Turn;
        return;
    }
}

// The position serves only the explosion effect. The box removed is the one held in
// createdInGameLootbox, wherever it stands.
void GameplayManager::destroyIt(platform::Vector2 inGameLootboxPosition, bool createExplosion) {
    if (createExplosion) {
        PickupTemplates::registerBuilders();
        if (platform::GameObject* effect =
                platform::Resources::instantiate(onInGameLootboxEffectPrefab, inGameLootboxPosition))
            platform::destroy(effect, lootboxEffectLifetime);
    }
    if (createdInGameLootbox) platform::destroy(createdInGameLootbox.get(), lootboxRemoveDelay);
}

void GameplayManager::NetworkService_OnInGameLootboxTaken(const InGameLootboxTaken& data) {
    if (!MessagePack::FiniteValues::accepted(data, "InGameLootboxTaken")) return;
    const int localId = connection ? connection->localPlayerId() : 0;
    const Lootbox lootbox = data.Lootbox.value_or(Lootbox{});
    // Only the taker's own client credits the shells; the others just show the effects.
    if (data.PlayerID == localId && PlayerPropsManager::instance) {
        PlayerPropsManager::instance->openLootbox(lootbox, "Chest", "In_Game_Lootbox", "Weapon_LvLUp_Free_DR_LB_Chests",
                                                  "WPN_LvLUp_Free_DR_LB_Chests:Ingame_Lootbox");
        fillInGameShells(lootbox);
    }
    if (platform::GameObject* box = firstChild(createdInGameLootbox))
        if (auto* sound = box->getComponent<platform::AudioSource>()) sound->play();
    TankController* taker = findTankByPlayerId(data.PlayerID);
    const platform::Vector2 target = taker ? taker->transform().position() : platform::Vector2{};
    const platform::Vector2 position = at(data.Position);
    createInGameShells(lootbox, position, target);
    destroyIt(position, true);
}

// Adds the won shells to the player's in-game stock, up to countInRound of each shell. With 2
// held, 3 won and a cap of 4 the count becomes 4; a shell not held yet starts at the smaller of
// the won number and the cap. Ids without a known shell are skipped.
void GameplayManager::fillInGameShells(const Lootbox& lootbox) {
    if (!lootbox.Weapons || !PlayerPropsManager::instance || !GameResourcesHolder::instance) return;
    auto& shells = PlayerPropsManager::instance->getPlayer().inGameShellCounts;
    for (const auto& [id, n] : *lootbox.Weapons) {
        std::shared_ptr<AbsShell> shell = GameResourcesHolder::instance->getShellById(id);
        if (!shell) continue;
        const int cap = shell->countInRound;
        auto it = std::find_if(shells.begin(), shells.end(),
                               [id = id](const ShellCount& s) { return s.shell && s.shell->id == id; });
        if (it != shells.end())
            it->count = std::min(it->count + n, cap);
        else
            shells.emplace_back(shell, std::min(n, cap));
    }
    gameplayHud().rebuildShellPicker();
}

void GameplayManager::createInGameShells(const Lootbox& lootbox, platform::Vector2 startPos, platform::Vector2 targetPos) {
    startRoutine(createShellCounts(lootbox, startPos, targetPos));
}

// Gives the x of icon i in a row of count icons around x, and moves the row as a whole when it
// would leave the screen. For count 3, a0 is -1 and the icons stand at -1, 0 and 1 gaps from x;
// for count 4 they stand at -2 to 1.
float GameplayManager::shellCountX(float x, int count, int i) const {
    const int a0 = -(count / 2);
    const float left = x + static_cast<float>(a0) * shellCountGap;
    const float right = x - static_cast<float>(a0) * shellCountGap;
    float shift = 0;
    // With x at -9, a gap of 2, three icons and a half width of 10, the left end is at -11, so the
    // shift is 1 plus the margin and the first icon lands at -10 plus the margin.
    if (left < -halfOfScreenSize.x)
        shift = (-halfOfScreenSize.x - left) + shellCountEdgeMargin;
    else if (right > halfOfScreenSize.x)
        shift = (halfOfScreenSize.x - right) - shellCountEdgeMargin;
    return x + shift + static_cast<float>(a0 + i) * shellCountGap;
}

// The lootbox is taken by value because the routine outlives the call that starts it, and a
// reference could dangle after the first wait.
platform::Routine GameplayManager::createShellCounts(Lootbox lootbox, platform::Vector2 inGameLootboxPosition,
                                                     platform::Vector2 targetPos) {
    co_await platform::seconds(1);
    std::vector<platform::Ref<platform::GameObject>> icons;
    if (lootbox.Weapons) {
        for (const auto& [id, n] : *lootbox.Weapons) {
            platform::GameObject* icon = platform::UiLayout::load(shellCountPrefab);
            if (!icon) continue;
            platform::Transform* image = icon->transform().getChild(1) ? icon->transform().getChild(1)->getChild(0) : nullptr;
            platform::Transform* label = icon->transform().getChild(2) ? icon->transform().getChild(2)->getChild(0) : nullptr;
            if (auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(id) : nullptr)
                if (image)
                    if (auto* img = image->gameObject().getComponent<platform::Image>()) img->setSprite(shell->spriteInMenu);
            if (label)
                if (auto* text = label->gameObject().getComponent<platform::Text>()) text->setText(std::to_string(n));
            icon->addComponent<platform::AudioSource>()->setClip(shellCountSound);
            icon->transform().setPosition(inGameLootboxPosition);
            icon->transform().setLocalScale({0.8f, 0.8f});
            icons.emplace_back(icon);
        }
    }
    co_await platform::nextFrame();
    const int count = static_cast<int>(icons.size());
    for (int i = 0; i < count; ++i)
        if (icons[static_cast<size_t>(i)])
            platform::Tweening::move(icons[static_cast<size_t>(i)]->transform(),
                                     {shellCountX(inGameLootboxPosition.x, count, i), inGameLootboxPosition.y - 1}, 0.2f);
    co_await platform::seconds(1.7);
    // The icons leave from the last to the first. Each starts 0.3 seconds after the one before
    // while a flight takes 0.4, so neighbours overlap in the air.
    for (int i = count - 1; i >= 0; --i) {
        platform::GameObject* icon = icons[static_cast<size_t>(i)].get();
        if (!icon) continue;
        platform::Tweening::move(icon->transform(), targetPos, 0.4f)->onComplete([icon] { platform::destroy(icon); });
        if (auto* sound = icon->getComponent<platform::AudioSource>()) sound->play();
        co_await platform::seconds(0.3);
    }
}
