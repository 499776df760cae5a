/*
 * Turns the values handed to one tank into sprites, bar fills, texts and effects. bindParts has to
 * run first, because the skin, flip, smoke and wreck code works on the references it stores;
 * createHealthAndArmorBar and setPlayerAvatarHolder do the same for the floating HUD and the top
 * panel slot. An empty reference makes its step a no-op, so a tank may lack parts. Chat comes in
 * through a subscription held between onEnable and onDisable, and lateUpdate keeps the HUD inside
 * the screen. Death runs through two flags, since its routine can start before the rest of the
 * death actions.
 */
#include "battle_ui/TankUiController.h"

#include "battle/BattleConnection.h"
#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/TankController.h"
#include "battle/TankSoundController.h"
#include "battle/TankTemplate.h"
#include "battle/TankWreck.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle_ui/AvatarHolderScript.h"
#include "battle_ui/ChatPanel.h"
#include "battle_ui/TankHudParts.h"
#include "battle_ui/UIManagerGameplay.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "screens/GameObjectFollowerUI.h"
#include "shells/ShellPartTemplate.h"

#include "battle_ui/HudParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraShake.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/terrain/DestructibleGround.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Takes a resource path without its extension, the same form that setSprite is given.
bool spriteExists(const std::string& path) { return platform::Resources::filePath(path + ".png").has_value(); }

void setSprite(const platform::Ref<platform::SpriteRenderer>& r, const std::string& path) {
    if (r) r->setSprite(path);
}

void fill(const platform::Ref<platform::Image>& image, float amount, float seconds) {
    if (image) platform::Tweening::fill(*image, amount, seconds);
}

// A mirrored look: the x scale turned over, so the part reads from the other side.
void mirror(platform::Transform& t) {
    const platform::Vector2 s = t.localScale();
    t.setLocalScale({-s.x, s.y});
}

// The count is of code points, not bytes: ten two-byte letters give a cut at byte 20. A shorter
// text comes back whole.
std::string firstCharacters(const std::string& text, std::size_t count) {
    // Cut on UTF-8 character starts, so a Persian name is never split inside a letter.
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < count; ++n) {
        // Steps over the lead byte; the inner loop then skips the continuation bytes, whose top
        // two bits are 10.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

// The pointer reaches into the resources holder, so use it at once and do not store it. It is null
// when there is no holder.
const GameDetails* gameDetails() {
    return GameResourcesHolder::instance ? &GameResourcesHolder::instance->gameDetails : nullptr;
}

void critical(const std::string& message) {
    platform::Log::error(message);
    GameAnalyticsScript::reportCritical(message);
}

} // namespace

// Looked up afresh on each call and null when the root has no controller, so callers test the
// result.
TankController* TankUiController::tank() const { return getComponent<TankController>(); }

void TankUiController::awake() {
    // The impact and the explosion are templates of the shells' and the scenery's builders.
    ShellPartTemplate::registerBuilder();
    SceneryTemplates::registerBuilders();
}

void TankUiController::bindParts() {
    platform::GameObject& root = gameObject();
    tankCannon = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::cannonName);
    tankHead = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::headName);
    tankBody = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::bodyName);
    tankWheel = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::wheelLeftName);
    tankWheel2 = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::wheelRightName);
    tankPlateArmor = HudParts::find<platform::SpriteRenderer>(root, TankTemplate::plateArmorName);
    // The two smokes are children of the smokes node, hence the path with a slash; the other parts
    // are looked up by plain name.
    const std::string smokes = std::string(TankTemplate::smokesName) + "/";
    tankDestructionParticleOnBack = HudParts::node(root, smokes + TankTemplate::smokeBackName);
    tankDestructionParticleOnFront = HudParts::node(root, smokes + TankTemplate::smokeFrontName);
    deadTankParticle = HudParts::node(root, TankTemplate::wreckName);
}

// Settles the ids before loading: the tank id first, because the skin is searched for inside that
// tank's folder. Both fallbacks are written back to the fields, so later users such as
// setHealthImage and FlipTank see the id really shown. Tank 3 with skin 2 loads
// "TankSkinSprites/3/2/wheels", "TankSkinSprites/3/2/body0" and so on.
void TankUiController::SetSKin() {
    // A kind the catalogue does not hold shows tank 0.
    if (!GameResourcesHolder::instance || !GameResourcesHolder::instance->findTankWithId(tankId)) tankId = 0;
    const std::string tankPath = skinRoot + std::to_string(tankId) + "/";
    // The wheels picture stands for the whole skin: if it is absent, skin 0 is used for every
    // part.
    if (!spriteExists(tankPath + std::to_string(skinId) + "/wheels")) skinId = 0;
    currentDestructionLvl = 0;
    const std::string prefix = tankPath + std::to_string(skinId);
    const std::string level = std::to_string(currentDestructionLvl);
    setSprite(tankWheel, prefix + "/wheels");
    setSprite(tankWheel2, prefix + "/wheels");
    setSprite(tankCannon, prefix + "/cannon" + level);
    setSprite(tankBody, prefix + "/body" + level);
    setSprite(tankHead, prefix + "/head" + level);
    setSprite(tankPlateArmor, prefix + "/body" + level + "_plateArmors");
    if (deadTankParticle)
        if (auto* wreck = deadTankParticle->getComponent<platform::SpriteRenderer>()) wreck->setSprite(destroyedTankSprite);
}

// Works once only. The sprite flips below are toggles, so a second pass without the guard would
// turn the tank back.
void TankUiController::FlipTank() {
    if (flipped_) return;
    flipped_ = true;
    for (const auto& r : {tankCannon, tankHead, tankBody, tankWheel, tankWheel2, tankPlateArmor})
        if (r) r->flipX = !r->flipX;
    // The muzzle moves to the cannon's other end and is mirrored with its children, so the cannon,
    // turned by the aim plus 180 degrees on this side, points and fires left.
    if (tankCannon)
        if (platform::Transform* muzzle = tankCannon->transform().getChild(0)) {
            const platform::Vector2 at = muzzle->localPosition();
            muzzle->setLocalPosition({-at.x, at.y});
            mirror(*muzzle);
            for (platform::Transform* c : muzzle->children()) mirror(*c);
        }
    if (deadTankParticle)
        if (auto* wreck = deadTankParticle->getComponent<platform::SpriteRenderer>()) wreck->flipX = !wreck->flipX;
    // The clip name carries tankId, so the id has to be settled before the flip; a later change of
    // id does not replay the clip.
    if (auto* animator = getComponent<platform::Animator>(); animator && animator->controller())
        animator->play("FlippedTank" + std::to_string(tankId) + "_Idle_Animation");
}

// Copies the template under the canvas, makes the copy follow this tank and keeps the references
// that the setters use later. Each call makes another HUD and replaces the stored references
// without destroying the earlier one, so call it once for each tank.
void TankUiController::createHealthAndArmorBar(platform::GameObject& templateRoot, platform::Transform& canvas) {
    platform::GameObject* hud = platform::instantiate(templateRoot, &canvas);
    if (!hud) return;
    hud->setActive(true);
    tankHud = hud;
    const TankHudParts parts = TankHudParts::of(*hud);
    auto* follower = hud->getComponent<GameObjectFollowerUI>();
    if (!follower) follower = hud->addComponent<GameObjectFollowerUI>();
    follower->followingGameObject = &gameObject();
    // The rise is given in canvas units and the follower works in pixels: at a scale factor of 2,
    // 30 units become 60.
    if (auto* canvasOfHud = canvas.gameObject().getComponentInParent<platform::Canvas>())
        follower->offset = {0, hudRise * canvasOfHud->scaleFactor()};
    TankController* t = tank();
    if (parts.name && t) parts.name->setText(firstCharacters(t->tankModel.nickname, nameLength));
    healthImage = parts.health;
    armorImageBlack = parts.armorBlack;
    armorImage = parts.armor;
    degreeAndPowerText = parts.angleText;
    chatBubble_ = parts.bubble;
    chatSticker_ = parts.sticker;
    chatText_ = parts.bubbleText;
    armorBroken_ = parts.armorBroken;
    const bool isPlayer = gameObject().tag == "Player";
    // Angle and power are shown for the object tagged "Player"; for others the parent node is
    // hidden, and setActiveOfDegreeAndPowerText can bring it back.
    if (!isPlayer && parts.angleParent) parts.angleParent->setActive(false);
    if (t && t->tankModel.side > 0) {
        // The bars read from the right; the texts turn back so they stay readable.
        mirror(hud->transform());
        // Two negative x scales multiply to a positive one, so a text mirrored inside the mirrored
        // HUD reads normally.
        if (parts.name) mirror(parts.name->transform());
        if (parts.angleParent) mirror(parts.angleParent->transform());
        if (parts.sticker) mirror(parts.sticker->transform());
        if (parts.bubbleText) mirror(parts.bubbleText->transform());
    }
    if (gameObject().tag == "Enemy" && healthImage && !parts.enemyHealthSprite.empty())
        healthImage->setSprite(parts.enemyHealthSprite);
}

void TankUiController::setPlayerAvatarHolder(platform::GameObject& slot) {
    if (auto* holder = slot.getComponent<AvatarHolderScript>()) {
        holder->bind(); // a slot that starts hidden has not woken yet
        playerNameText = holder->nameText;
        avatarImage = holder->avatarImage;
        badgeImage = holder->badgeImage;
        watchAnimator = holder->watchAnimator;
    }
    TankController* t = tank();
    if (!t) return;
    if (playerNameText) playerNameText->setText(firstCharacters(t->tankModel.nickname, nameLength));
    const GameDetails* config = gameDetails();
    if (avatarImage && config && !config->avatars.empty()) {
        // The first avatar is the default for an id the catalogue does not hold; the test for an
        // empty list above makes front() valid.
        const Avatar* chosen = &config->avatars.front();
        for (const Avatar& a : config->avatars)
            if (a.id == t->tankModel.avatar) {
                chosen = &a;
                break;
            }
        avatarImage->setSprite(avatarRoot + chosen->spriteName);
    }
    if (badgeImage && GameResourcesHolder::instance)
        badgeImage->setSprite(GameResourcesHolder::instance->getBadge(t->tankModel.badge));
}

// The order of the tests matters. Zero or less is empty, and anything below 5 is a fixed 0.05, so
// 4 of 200 shows 0.05 and not 0.02. A missing maximum then gives a full bar instead of a division
// by zero. Otherwise 50 of 200 gives 0.25; health above the maximum is not clamped here.
float TankUiController::healthFraction(float health, float maxHealth) {
    if (health <= 0) return 0;
    if (health < sliverHealth) return sliverFill;
    if (maxHealth <= 0) return 1;
    return health / maxHealth;
}

float TankUiController::armorBackingFraction(float r) { return r > armorBackingLead ? r + armorBackingLead : r; }

void TankUiController::setHealthImage(float health, const std::string&) {
    if (!healthImage) return;
    const Tank* kind = GameResourcesHolder::instance ? GameResourcesHolder::instance->findTankWithId(tankId) : nullptr;
    const float maxHealth = kind ? static_cast<float>(kind->health) : 0;
    // Health below the sliver limit gets a fixed fill that needs no maximum, so only higher values
    // are worth reporting.
    if (maxHealth <= 0 && health >= sliverHealth)
        critical(fmt::format("TankUiController: tank {} has no max health; the health bar shows full", tankId));
    fill(healthImage, healthFraction(health, maxHealth), barTweenTime);
}

// The scale is the highest armour from the player props, not a figure of this tank's kind, so
// equal armour gives equal bars on all tanks.
void TankUiController::setArmorImage(float armor, const std::string&) {
    const float maxArmor = PlayerPropsManager::instance ? PlayerPropsManager::instance->getArmorMax() : 0;
    float r = 0;
    if (maxArmor > 0)
        r = armor / maxArmor;
    else if (armor > 0)
        critical("TankUiController: the highest armour is 0; the armour bar shows empty");
    fill(armorImage, r, barTweenTime);
    fill(armorImageBlack, armorBackingFraction(r), barTweenTime);
    // Enabling the animator starts the armour-broken mark. It is not disabled again here if armour
    // returns, and a tank whose first armour value is 0 triggers it too.
    if (r <= 0 && armorBroken_)
        if (auto* animator = armorBroken_->getComponent<platform::Animator>()) animator->setEnabled(true);
}

// The caller chooses the tween time, unlike the health and armour bars. Neither bindParts nor
// createHealthAndArmorBar sets fuelImage, and the call does nothing while it is empty.
void TankUiController::setFuelthImage(float fuel, const std::string&, float animationTime) {
    const float maxFuel = PlayerPropsManager::instance ? PlayerPropsManager::instance->getFuelMax() : 0;
    fill(fuelImage, maxFuel > 0 ? fuel / maxFuel : 0, animationTime);
}

// The limits are absolute health, not fractions: 50 lights the rear smoke, 30 lights both. Rising
// health does not put a smoke out. After afterTankDeath the early return keeps late health updates
// from lighting smoke over the wreck.
void TankUiController::setTankSpriteAndParticle(float health) {
    if (afterDeathActionsAreDone) return;
    if (health <= rearSmokeHealth && tankDestructionParticleOnBack) tankDestructionParticleOnBack->setActive(true);
    if (health <= frontSmokeHealth && tankDestructionParticleOnFront) tankDestructionParticleOnFront->setActive(true);
    SetSKin();
}

// The cast drops the fraction towards zero, so 30.7 reads 30. On the right side the angle is
// measured from the other horizontal with its sign kept: 150 reads 30, -150 reads -30, and 0 reads
// 180.
int TankUiController::shownAngle(float angle, int side) {
    const int a = static_cast<int>(angle);
    if (side <= 0) return a;
    const int s = a < 0 ? -1 : 1;
    return s * (180 - std::abs(a));
}

// Angle on the first line, power on the second: power 80 at angle 150 on side 1 gives 30° above
// 80.
std::string TankUiController::degreeAndPowerLabel(int power, float angle, int side) {
    return std::to_string(shownAngle(angle, side)) + "°\n" + std::to_string(power);
}

void TankUiController::setDegreeAndPowerNumbers(int power, float angle, int side) {
    if (degreeAndPowerText) degreeAndPowerText->setText(degreeAndPowerLabel(power, angle, side));
}

void TankUiController::setActiveOfDegreeAndPowerText(bool show) {
    if (!degreeAndPowerText) return;
    degreeAndPowerText->gameObject().setActive(show);
    // The parent is switched as well, since createHealthAndArmorBar hides it for everyone but the
    // player and an active text under a hidden parent would not show.
    if (platform::Transform* parent = degreeAndPowerText->transform().parent()) parent->gameObject().setActive(show);
}

void TankUiController::setTurnTimer(float remainingTime) {
    // Set directly and not tweened, as the remaining time already changes step by step: 5 of 20
    // seconds is a quarter ring. The test on turnTime prevents a division by zero.
    if (turnTimerImage && turnTime > 0) turnTimerImage->setFillAmount(remainingTime / turnTime);
}

void TankUiController::fillTurnTimer() { fill(turnTimerImage, 1, barTweenTime); }

// State 1 runs the watch; every other value stops it.
void TankUiController::SetWatchAnimator(int state) {
    if (watchAnimator) watchAnimator->setEnabled(state == 1);
}

void TankUiController::createDamageDoubler(const std::string& bulletId, platform::Vector2 position,
                                           float damageFactorOfDamageDoubler, float damage) {
    if (std::find(showedDamageDoublers.begin(), showedDamageDoublers.end(), bulletId) != showedDamageDoublers.end())
        return;
    // The id is recorded before the factor and damage are tested, so the first report of a bullet
    // decides: if that one shows nothing, a later one with the same id shows nothing either.
    showedDamageDoublers.push_back(bulletId);
    if (damageFactorOfDamageDoubler < 2 || damage <= 0) return;
    if (platform::GameObject* impact = platform::Resources::instantiate(damageDoublerImpact, position))
        platform::destroy(impact, damageDoublerImpactLife);
}

void TankUiController::afterTankDeath() {
    if (afterDeathActionsAreDone) return;
    // Set before any of the work, so a repeated death report cannot shake the camera or play the
    // sound twice.
    afterDeathActionsAreDone = true;
    Utility::ChangeLayersRecursively(gameObject(), platform::LayerMask::DeadTank);
    afterTankDeathIE();
    if (platform::CameraShake* shake = platform::CameraShake::instance()) shake->shakeOnce(5, 8, 0.25f, 1.5f);
    if (TankController* t = tank(); t && t->tankSoundController) t->tankSoundController->playTankExplosion();
    // Hides the children one by one and leaves the HUD root active, so onChatRecieved can still
    // open the bubble of a dead tank.
    if (tankHud)
        for (platform::Transform* c : tankHud->transform().children()) c->gameObject().setActive(false);
}

// Has its own flag, apart from afterDeathActionsAreDone: an early start from outside leaves the
// layer change, shake, sound and HUD hiding to afterTankDeath, which then finds the routine
// already started.
void TankUiController::afterTankDeathIE() {
    // The close-up of the last kill starts it too: one crater and one explosion for each tank.
    if (deathRoutineStarted_) return;
    deathRoutineStarted_ = true;
    startRoutine(deathIE());
}

// Runs in two stages. Crater and explosion come at once, at the position held before the ground is
// cut; after a short wait the tank is set down upright and its living parts are swapped for the
// wreck.
platform::Routine TankUiController::deathIE() {
    const platform::Vector2 p = transform().position();
    platform::DestructibleGround::cutRectangleAll(p + platform::Vector2{0, TankWreck::pitRise},
                                                  {TankWreck::pitWidth, TankWreck::pitHeight},
                                                  GameplayManager::groundLayerMask);
    GameplayManager* m = GameplayManager::instance.get();
    if (m && m->playingGround) m->playingGround->shellExploded(p, 2);
    if (UIManagerGameplay* hud = UIManagerGameplay::instance.get(); hud && !hud->tankExplosionVfx.empty())
        if (platform::GameObject* boom = platform::Resources::instantiate(hud->tankExplosionVfx, p))
            platform::destroy(boom, tankExplosionLife);
    co_await platform::seconds(deathSettleDelay);
    TankController* t = tank();
    // The controller is looked up only after the wait, and without one the swap to the wreck is
    // skipped.
    if (!t) co_return;
    t->fixPosition(true);
    t->transform().setRotation(0);
    // Relies on the child order of the tank's root: the first partsShown children are hidden by
    // index, so reordering the template changes what disappears.
    for (int i = 0; i < TankWreck::partsShown; ++i)
        if (platform::Transform* c = transform().getChild(i)) c->gameObject().setActive(false);
    if (tankHead) tankHead->gameObject().setActive(false);
    if (tankPlateArmor) tankPlateArmor->gameObject().setActive(false);
    if (tankDestructionParticleOnBack) tankDestructionParticleOnBack->setActive(false);
    if (tankDestructionParticleOnFront) tankDestructionParticleOnFront->setActive(false);
    // Comes after the hiding loop, so the wreck ends up visible whatever its place among the
    // children.
    if (deadTankParticle) deadTankParticle->setActive(true);
    // Fetched again because the manager may have gone during the wait, which would leave the
    // earlier pointer dangling.
    if ((m = GameplayManager::instance.get())) {
        m->fixTanksPosition();
        m->fixTanksRotation();
    }
}

void TankUiController::onChatRecieved(int playerId, int chatItemId) {
    const GameDetails* config = gameDetails();
    TankController* t = tank();
    // Every listening tank gets every chat message, and the player id picks the one that shows it.
    if (!config || !t || playerId != t->tankModel.playerId || !chatBubble_) return;
    const ChatItem* item = nullptr;
    for (const ChatItem& c : config->chatItems)
        if (c.id == chatItemId) {
            item = &c;
            break;
        }
    if (!item) return;
    if (ChatPanel::isSticker(item->text)) {
        const auto sprite = ChatPanel::stickerSprite(item->text);
        if (!sprite) return; // the bubble keeps what it showed
        // Off and then on again, so that a bubble still open from an earlier message is enabled
        // afresh.
        chatBubble_->setActive(false);
        chatBubble_->setActive(true);
        if (chatText_) chatText_->gameObject().setActive(false);
        if (chatSticker_) {
            chatSticker_->setActive(true);
            if (auto* image = chatSticker_->getComponent<platform::Image>()) image->setSprite(*sprite);
        }
        return;
    }
    chatBubble_->setActive(false);
    chatBubble_->setActive(true);
    // Sticker and text share the bubble, so showing one hides the other.
    if (chatSticker_) chatSticker_->setActive(false);
    if (chatText_) {
        chatText_->gameObject().setActive(true);
        chatText_->setText(item->text);
    }
}

// Works in world units with the screen's middle at x = 0 and returns a signed shift, 0 when the
// bars fit. With half width 2 and half screen 10, a tank at 9 gives 10 - 2 - 9 - 0.3 = -1.3, a
// move to the left; one at -9 gives 2 - 10 + 9 = 1, a move to the right. The margin applies to the
// right edge only.
float TankUiController::keepOnScreenShift(float x, float w, float h) {
    if (x > 0) {
        const float d = h - w - x - rightEdgeMargin;
        return d < 0 ? d : 0;
    }
    const float d = w - h - x;
    return d > 0 ? d : 0;
}

void TankUiController::lateUpdate() {
    if (!tankHud || !GameplayManager::instance) return;
    auto* follower = tankHud->getComponent<GameObjectFollowerUI>();
    auto* rect = tankHud->getComponent<platform::RectTransform>();
    auto* canvas = tankHud->getComponentInParent<platform::Canvas>();
    if (!follower || !rect || !canvas) return;
    // The HUD's canvas places by screen pixels: its half width and the shift go through the pixels a
    // world unit covers.
    const float perWorld = (platform::worldToUISpace(*canvas, {1, 0}) - platform::worldToUISpace(*canvas, {0, 0})).x;
    // Guards the division below against a canvas that has no usable scale yet.
    if (perWorld <= 0) return;
    // A 200-unit bar at scale 1 with 50 pixels to a world unit is 4 world units wide, so its half
    // width is 2.
    const float w = rect->size().x * canvas->scaleFactor() / perWorld / 2;
    const float d = keepOnScreenShift(transform().position().x, w, GameplayManager::instance->halfOfScreenSize.x);
    // Kept apart from the follower's offset, which holds the fixed rise. It is written every
    // frame, so it returns to 0 once the tank moves inward; a shift of -1.3 at 50 pixels a unit is
    // -65.
    follower->otherOffset = {d * perWorld, 0};
}

void TankUiController::onEnable() {
    BattleConnection* link = GameplayManager::connection;
    Holmgate::NewNetworkService* s = link ? link->networkService() : nullptr;
    // With no connection at this moment the tank gets no chat until it is enabled again.
    if (!s) return;
    chatEvents_ = s->OnChatSent.listen(this, &TankUiController::NetworkService_OnChatSent);
}

// Ends the subscription, which holds a pointer to this object; the next onEnable makes a new one.
void TankUiController::onDisable() { chatEvents_.reset(); }

void TankUiController::NetworkService_OnChatSent(const common::duneforge::ChatSent& data) {
    onChatRecieved(data.PlayerID, data.MessageCode);
}
