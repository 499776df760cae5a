/*
 * Runs the player's side of the realtime battle: stamina that refills every frame, weapons that
 * rotate on a timer, and a fire button that spends stamina. Initialize() loads the panel, wires
 * its buttons and starts two endless routines, one for stamina and one for weapons. They meet in
 * the current weapon: the weapon routine sets it, the stamina routine compares its cost with the
 * stamina, and a click fires it. Network events release the movement buttons after a shot and
 * start the bots' drives.
 */
#include "battle/RealtimeGameplayManager.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/PlayerController.h"
#include "battle/RealtimeDownPanelScript.h"
#include "battle/TankController.h"
#include "data/GameResourcesHolder.h"
#include "net/NewNetworkService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

// The battle's realtime settings, or default ones without battle details; the static object lets a
// reference be returned in both cases.
const RealtimeData& settings() {
    static const RealtimeData none;
    return BattleDetails::instance ? BattleDetails::instance->realtimeData : none;
}

const std::vector<std::int32_t>& weapons() {
    static const std::vector<std::int32_t> none;
    const auto& list = settings().Weapons;
    return list ? *list : none;
}

// Without a battle, calls go to a shared default HUD, so callers need no null check.
GameplayHud& hud() {
    static GameplayHud none;
    return GameplayManager::instance ? GameplayManager::instance->gameplayHud() : none;
}

TankController* playerTank() {
    if (!GameplayManager::instance || !GameplayManager::instance->player) return nullptr;
    return GameplayManager::instance->player->getComponent<TankController>();
}

void fill(const platform::Ref<platform::Image>& image, float amount, float seconds) {
    if (image) platform::Tweening::fill(*image, amount, seconds);
}

void play(const platform::Ref<platform::Animator>& animator, const char* state) {
    if (animator) animator->play(state);
}

} // namespace

void RealtimeGameplayManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // Comes before the panel is built, so shots and bot moves are heard even if the panel cannot
    // be loaded.
    subscribe();

    platform::Transform* canvas = hud().mainCanvas();
    if (platform::GameObject* panel = platform::UiLayout::load(realtimeDownPanelPrefab, canvas)) {
        if (canvas) panel->transform().setSiblingIndex(panelSiblingIndex);
        auto* script = panel->addComponent<RealtimeDownPanelScript>();
        // Must run before the lines below: it finds the buttons and adds the animator and sound
        // they use.
        script->bind();
        realtimeDownPanel = script;
        if (auto* animator = panel->getComponent<platform::Animator>()) animator->play("realtimeDownPanelSlideIn");
        if (script->shootButton) {
            // Drops earlier listeners, so one click asks for one shot.
            script->shootButton->onClick.removeAllListeners();
            script->shootButton->onClick.addListener([this] { shootClicked(); });
        }
        if (script->chatButton) script->chatButton->onClick.addListener([] { hud().showOrHideChatPanel(); });
        bibSound = panel->getComponent<platform::AudioSource>();
    }

    hud().showOrHideAimingHelpers(true);
    if (TankController* tank = playerTank())
        hud().setMoveTankButtonsEvents(*tank, realtimeDownPanel ? realtimeDownPanel->leftButton.get() : nullptr,
                                       realtimeDownPanel ? realtimeDownPanel->rightButton.get() : nullptr);
    // Both setters act on the panel's objects, so they have an effect only after the panel is
    // stored.
    setInteractableOfShoot(true);
    setInteractableOfMove(true);
    startRoutine(staminaIE());
    // Stamina still runs without weapons, but the rotation would have nothing to select.
    if (weapons().empty()) {
        platform::Log::error("The realtime battle has no weapons: nothing can be fired");
        return;
    }
    startRoutine(weaponIE());
}

void RealtimeGameplayManager::subscribe() {
    using R = RealtimeGameplayManager;
    BattleConnection* link = GameplayManager::connection;
    Holmgate::NewNetworkService* s = link ? link->networkService() : nullptr;
    // An active subscription is kept, so events are not handled twice.
    if (!s || networkEvents_.active()) return;
    networkEvents_ = s->OnShot.listen(this, &R::NetworkService_OnShot);
    networkEvents_ += s->OnRealtimeBotsMoves.listen(this, &R::NetworkService_OnRealtimeBotsMoves);
}

// Cost is damage times the factor, cut to a whole number at both steps: damage 25.9 with factor
// 0.5 gives 25, then 12.5, then 12. The label, the button state and the click all use this one
// result.
int RealtimeGameplayManager::getStaminaNeeded(const std::shared_ptr<AbsShell>& shell) const {
    if (!shell) return 0;
    return static_cast<int>(settings().WeaponsStaminaFactor * static_cast<float>(static_cast<int>(shell->totalDamage)));
}

// Keeps the tank's selected shell equal to the current weapon, which is what PlayerController
// sends.
void RealtimeGameplayManager::setCurrentWeapon(std::shared_ptr<AbsShell> weapon) {
    currentWeapon = std::move(weapon);
    if (TankController* tank = playerTank()) tank->setSelectedShell(currentWeapon);
}

// The flag is inverted: the enemy-turn object is shown while shooting is not possible and hidden
// when it is.
void RealtimeGameplayManager::setInteractableOfShoot(bool f) {
    if (realtimeDownPanel && realtimeDownPanel->enemyTurnButton) realtimeDownPanel->enemyTurnButton->setActive(!f);
}

// Works the same way: the front images are shown while moving is not possible.
void RealtimeGameplayManager::setInteractableOfMove(bool f) {
    if (!realtimeDownPanel) return;
    if (realtimeDownPanel->leftButtonFrontImage) realtimeDownPanel->leftButtonFrontImage->setActive(!f);
    if (realtimeDownPanel->rightButtonFrontImage) realtimeDownPanel->rightButtonFrontImage->setActive(!f);
}

void RealtimeGameplayManager::shootClicked() {
    TankController* tank = playerTank();
    // Selects the shell again before firing, in case the tank's selection changed or the tank did
    // not exist at the last switch.
    if (tank) tank->setSelectedShell(currentWeapon);
    const int need = getStaminaNeeded(currentWeapon);
    platform::Log::info("StaminaNeeded ----> " + std::to_string(need));
    if (currentWeapon && hasStamina(static_cast<float>(need))) {
        decreaseStamina(static_cast<float>(need));
        // Movement stays marked as unavailable until a shot event arrives from the server.
        setInteractableOfMove(false);
        if (tank)
            if (auto* pc = tank->getComponent<PlayerController>()) pc->shoot();
        return;
    }
    // Reached without a weapon or with too little stamina; nothing is spent or sent.
    if (bibSound) bibSound->play();
}

std::string RealtimeGameplayManager::weaponLabel(const std::shared_ptr<AbsShell>& shell) const {
    if (!shell) return {};
    // Kept in logical order; the text's bidi step shows the brackets the right way round.
    return shell->shellName + "\n(" + std::to_string(getStaminaNeeded(shell)) + ")";
}

// The counter only grows and is wrapped here: with three weapons, counter 3 gives the first again.
// Null when the list is empty or the game resources are not there.
std::shared_ptr<AbsShell> RealtimeGameplayManager::weaponAt(int counter) const {
    const auto& list = weapons();
    if (list.empty() || !GameResourcesHolder::instance) return nullptr;
    const int id = list[static_cast<size_t>(counter % static_cast<int>(list.size()))];
    return GameResourcesHolder::instance->getShellById(id);
}

// Without a shell the old picture stays but the label becomes empty.
void RealtimeGameplayManager::showWeapon(const std::shared_ptr<AbsShell>& shell, platform::Image* image,
                                         platform::Text* text) {
    if (image && shell) image->setSprite(shell->spriteInMenu);
    if (text) text->setText(weaponLabel(shell));
}

platform::Routine RealtimeGameplayManager::staminaIE() {
    stamina = startStamina;
    for (;;) {
        const RealtimeData& s = settings();
        // Refills by time, not by frame, and stops at the maximum: 99.9 plus 10 per second over
        // 0.02 s would be 100.1 and becomes 100.
        stamina = std::min(static_cast<float>(stamina) + s.StaminaFillSpeed * platform::Time::deltaTime(), s.MaxStamina);
        if (realtimeDownPanel) {
            // The check avoids dividing by a maximum of zero. The number beside the bar is
            // rounded, while the comparison with the cost uses the exact stamina.
            if (realtimeDownPanel->staminaImage)
                realtimeDownPanel->staminaImage->setFillAmount(s.MaxStamina > 0 ? stamina / s.MaxStamina : 0);
            if (realtimeDownPanel->staminaText)
                realtimeDownPanel->staminaText->setText(std::to_string(std::lround(static_cast<float>(stamina))));
        }
        const float need = static_cast<float>(getStaminaNeeded(currentWeapon));
        // Checked every frame, because both the stamina and the current weapon change; a weapon
        // that costs nothing still needs stamina above zero.
        setInteractableOfShoot(currentWeapon && stamina > 0 && stamina >= need);
        co_await platform::nextFrame();
    }
}

// The two slots take turns: one holds the current weapon while the other shows the next. With
// weapons A, B, C the slots start as A and B; at the first switch B becomes current and slot 1
// gets C, at the second C becomes current and slot 2 gets A.
platform::Routine RealtimeGameplayManager::weaponIE() {
    RealtimeDownPanelScript* panel = realtimeDownPanel.get();
    const float wait = settings().SwitchWeaponWait;
    int counter = 0;
    setCurrentWeapon(weaponAt(counter));
    if (panel) {
        showWeapon(weaponAt(counter), panel->weaponImage1.get(), panel->weaponText1.get());
        showWeapon(weaponAt(counter + 1), panel->weaponImage2.get(), panel->weaponText2.get());
        // The current slot's border drains over the whole wait and so shows the time left for its
        // weapon.
        fill(panel->weaponBorder1, 0, wait);
        fill(panel->weaponBorder2, 1, borderFillTime);
    }
    co_await platform::seconds(wait);
    for (;;) {
        // Fetched again after each wait, since the panel may have been destroyed meanwhile; the
        // weapons keep rotating without it.
        panel = realtimeDownPanel.get();
        if (panel) play(panel->shellsHolderAnimator, "RealtimeMode_ShellCountDown_End_ShellSwitch");
        ++counter;
        setCurrentWeapon(weaponAt(counter));
        if (panel) {
            // Slot 2 now holds the current weapon, so slot 1 is free to take the one after it.
            startRoutine(changeSprite(weaponAt(counter + 1), panel->weaponImage1, panel->weaponText1, panel->weaponBorder1));
            fill(panel->weaponBorder2, 0, wait);
        }
        co_await platform::seconds(wait);

        panel = realtimeDownPanel.get();
        if (panel) play(panel->shellsHolderAnimator, "RealtimeMode_ShellCountDown_End_ShellSwitch_02");
        ++counter;
        setCurrentWeapon(weaponAt(counter));
        if (panel) {
            startRoutine(changeSprite(weaponAt(counter + 1), panel->weaponImage2, panel->weaponText2, panel->weaponBorder2));
            fill(panel->weaponBorder1, 0, wait);
            fill(panel->weaponBorder2, 1, borderFillTime);
        }
        co_await platform::seconds(wait);
    }
}

// Parameters are taken by value because the routine outlives the caller's statement; references to
// its temporaries would dangle after the wait.
platform::Routine RealtimeGameplayManager::changeSprite(std::shared_ptr<AbsShell> nexttWeapon,
                                                        platform::Ref<platform::Image> weaponImage,
                                                        platform::Ref<platform::Text> weaponText,
                                                        platform::Ref<platform::Image> weaponBorder) {
    // Delays the new picture until after the switch animation has begun. The delay has to be
    // shorter than the switch wait, or the slot would become current while still showing its old
    // weapon.
    co_await platform::seconds(changeSpriteWait);
    showWeapon(nexttWeapon, weaponImage.get(), weaponText.get());
    fill(weaponBorder, 1, borderFillTime);
}

// Ends the block set in shootClicked(); the shot's contents are not looked at, so any shot event
// does it.
void RealtimeGameplayManager::NetworkService_OnShot(const Shot& /*data*/) { setInteractableOfMove(true); }

void RealtimeGameplayManager::NetworkService_OnRealtimeBotsMoves(const RealtimeBotsMoves& data) {
    if (!data.BotsMoves || !GameplayManager::instance) return;
    // Entries that are empty or name a bot without a tank are skipped, and the other bots still
    // get their moves. A missing list is passed on as an empty one.
    for (const auto& helper : *data.BotsMoves) {
        if (!helper) continue;
        TankController* tank = GameplayManager::instance->findTankByPlayerId(helper->BotId);
        if (!tank) continue;
        tank->startBotRealtimeMove(helper->MovesSide.value_or(std::vector<std::int32_t>{}),
                                   helper->MovesTime.value_or(std::vector<std::int32_t>{}));
    }
}
