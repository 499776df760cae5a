/*
 * Runs matchmaking from the chosen mode to the started room. `startMatchMaking` checks shells and
 * tickets, shows the panel, writes the match settings into the shared `BattleDetails`, lays out
 * the avatar cards and sends the request. Showing the panel subscribes to the server's events, and
 * hiding it sends the cancel. Player updates fill the cards and lock closing; the room start takes
 * over weapons and cost and begins the versus sequence. `roomStarted_` tells a finished search
 * from one given up, and `cancelPending_` covers the time until a cancel is answered.
 */
#include "screens/MatchMakingPanel.h"

#include "screens/BattleHub.h"
#include "screens/MenuHub.h"
#include "screens/NotEnoughBulletsPanel.h"
#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"
#include "screens/Radar.h"
#include "screens/ScreenNetwork.h"

#include "battle/BattleDetails.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "net/ReplyTo.h"
#include "protocol/game/ReplyTexts.h"
#include "services/MusicManager.h"
#include "services/SfxHolder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"

#include <fmt/format.h>

#include <algorithm>

using namespace common::duneforge;

namespace {

GameAnalyticsScript* analytics() { return GameAnalyticsScript::instance.get(); }

const GameDetails& config() {
    static const GameDetails defaults;
    // Before the resource holder exists, callers read default-built values instead.
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

BattleDetails& battleDetails() {
    // Created on first use; the dereference below relies on the component setting `instance` when
    // it is added.
    if (!BattleDetails::instance) platform::GameObject::create("BattleDetails")->addComponent<BattleDetails>();
    return *BattleDetails::instance;
}

} // namespace

// ---- modes and prices ----

MatchMakingPanel::ModeSettings MatchMakingPanel::settingsOf(int mode, bool playerTurbo) {
    // Mode -1 repeats the match stored in `BattleDetails`. Only modes 1 to 3 take the player's
    // turbo choice: mode 2 with turbo on gives two tanks a side in turbo.
    switch (mode) {
    case -1: {
        const BattleDetails* bd = BattleDetails::instance.get();
        if (!bd) return {};
        return {bd->gameMode, bd->eachTeamPlayerCount, bd->isTurboMode, ""};
    }
    case 1: return {GameMode::WithStranger, 1, playerTurbo, "WithStranger_1VS1"};
    case 2: return {GameMode::WithStranger, 2, playerTurbo, "WithStranger_2V2"};
    case 3: return {GameMode::WithFriend, 1, playerTurbo, "WithFriend"};
    case 4:
    case 5: return {GameMode::Realtime, 1, false, "Realtime_1VS1"};
    case 6: return {GameMode::Realtime, 2, false, "Realtime_2V2"};
    default: return {GameMode::Training, 1, false, "Training"};
    }
}

int MatchMakingPanel::ticketsOf(int mode) {
    const auto& costs = config().gameCosts;
    // Without loaded costs each mode is free here. Realtime modes also give 0, since
    // `startRealtimeBattle` looks up their prices itself.
    if (!costs) return 0;
    switch (mode) {
    case 1: return costs->withStranger1vs1.Ticket;
    case 2: return costs->withStranger2vs2.Ticket;
    case 3: return costs->withFriend.Ticket;
    default: return 0;
    }
}

void MatchMakingPanel::startMatchMaking(int mode) { startMatchMaking(mode, GameEventType::NORMAL, -1, ticketsOf(mode)); }

void MatchMakingPanel::startRealtimeBattle(int mode) {
    const auto& costs = config().gameCosts;
    int tickets = 0;
    if (costs && mode == 6) tickets = costs->realtime2vs2.Ticket;
    else if (costs && mode == 5) tickets = costs->realtime1vs1.Ticket;
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // Tickets are checked here before `startMatchMaking` checks shells, so a player short of both
    // sees the ticket panel first.
    if (props && props->hasTicket(tickets)) startMatchMaking(mode, GameEventType::NORMAL, -1, tickets);
    else showNotEnoughTickets();
}

// ---- starting ----

void MatchMakingPanel::startMatchMaking(int mode, GameEventType eventType, int eventId, int ticketsNeeded) {
    // The panel can still be hidden at this point, so its parts are looked up here as well as in
    // `awake`.
    findParts();
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props) return;
    const ModeSettings settings = settingsOf(mode, props->GetTurboModeActive());
    // A repeated match replaces the caller's event and ticket arguments with the stored ones, and
    // sends no button click.
    if (mode == -1) {
        if (const BattleDetails* bd = BattleDetails::instance.get()) {
            eventType = bd->currentEventData.EventType;
            eventId = bd->currentEventData.ID;
            ticketsNeeded = bd->ticketsNeeded;
        }
    } else if (GameAnalyticsScript* ga = analytics()) {
        ga->sendButtonsClickData(settings.label);
    }
    setRadar(eventType);
    GameMode gameMode = settings.gameMode;
    // An event type overrides the mode's own game mode: mode 1 with SINGLE_INFINITE_WEAPON runs as
    // an Event with one tank a side. The shell check, the stored details and the request below all
    // use this result.
    if (eventType != GameEventType::NORMAL) gameMode = GameMode::Event;

    const bool shells = gameMode == GameMode::Training ? props->doesPlayerHaveOneShell()
                                                       : props->doesPlayerHaveEnoughShells(eventType, gameMode);
    // Both refusals return before `BattleDetails` is written, so the previous match's details stay
    // as they were.
    if (!shells) return showNotEnoughShells();
    if (gameMode == GameMode::Training) props->fillInGameShells();
    if (!props->hasTicket(ticketsNeeded)) return showNotEnoughTickets();

    // Cleared before the panel shows: `onRoomStarted` ignores rooms while it is set, and
    // `onDisable` would not wait for the answer to a cancel.
    roomStarted_ = false;
    // Activation runs `onEnable`, so the panel listens for server events before the request goes
    // out below.
    gameObject().setActive(true);
    BattleDetails& bd = battleDetails();
    bd.gameMode = gameMode;
    bd.eachTeamPlayerCount = settings.teamSize;
    // Worked out anew because a repeated match brings its stored turbo flag in through `settings`;
    // events and realtime battles drop it.
    bd.isTurboMode = eventType == GameEventType::NORMAL && settings.turbo && gameMode != GameMode::Realtime;
    bd.ticketsNeeded = ticketsNeeded;

    if (gameMode == GameMode::Training) {
        setAnimationsSpeed(0);
        // The opponent's card is blanked, with no name and level 0, as training has no other
        // player to show.
        if (!enemyAvatarHolders.empty()) fillCard(enemyAvatarHolders[0].get(), "", 0, 0);
    } else {
        setAnimationsSpeed(1);
    }
    // Reads the team size from `BattleDetails`, so it has to follow the writes above.
    setMatchMakingPanel();

    JoinRoomProperties properties;
    properties.GameMode = gameMode;
    properties.EventID = eventId;
    properties.TeamPlayersCount = settings.teamSize;
    properties.EventType = eventType;
    properties.IsTurboMode = bd.isTurboMode;
    StartMatchmakingArgs args;
    args.JoinRoomProperties = properties;
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service())
        s->SendStartMatchmaking(args, Holmgate::replyTo(this, &MatchMakingPanel::onStartMatchmaking));
    if (GameAnalyticsScript* ga = analytics())
        ga->designEvent("Battle_Progression:" + MenuAndGameplayCommonThings::getGameModeForGA(gameMode, settings.teamSize) +
                        ":MatchmakingStart");
}

void MatchMakingPanel::setRadar(GameEventType eventType) {
    findParts();
    auto show = [](const platform::Ref<platform::GameObject>& o, bool on) {
        if (o) o->setActive(on);
    };
    // Other event types leave both radars as they are.
    if (eventType == GameEventType::SINGLE_INFINITE_WEAPON) {
        show(weaponEventRadar, true);
        show(normalRadar, false);
    } else if (eventType == GameEventType::NORMAL) {
        show(normalRadar, true);
        show(weaponEventRadar, false);
    }
}

void MatchMakingPanel::setAnimationsSpeed(float speed) {
    if (radarAnimator) radarAnimator->speed = speed;
    for (const auto& cards : {&teammateAvatarHolders, &enemyAvatarHolders})
        for (const auto& card : *cards) {
            if (!card) continue;
            if (auto* a = card->getComponent<platform::Animator>()) {
                // Speed 0 switches the card animators off altogether; any other speed switches
                // them on again.
                a->setEnabled(speed != 0);
                a->speed = speed;
            }
        }
}

void MatchMakingPanel::setMatchMakingPanel() {
    for (const auto& cards : {&teammateAvatarHolders, &enemyAvatarHolders})
        for (const auto& card : *cards)
            if (card) card->setActive(false);
    fillPlayerCard();
    const int teamSize = BattleDetails::instance ? BattleDetails::instance->eachTeamPlayerCount : 1;
    // The cards of this match: the player's, the teammates', the opponents'.
    allAvatarHolders = {playerAvatarHolder};
    // The order of `allAvatarHolders` matters to `onUpdateMatchmakingInfo`: the player's card,
    // then this many teammates, then the opponents. With two a side it holds player, teammate,
    // opponent, opponent and the count is 1.
    teammateCardsShown_ = 0;
    for (int i = 0; i < teamSize - 1 && i < static_cast<int>(teammateAvatarHolders.size()); ++i) {
        if (teammateAvatarHolders[i]) teammateAvatarHolders[i]->setActive(true);
        // An empty ref is added too, so the positions after it still match the count.
        allAvatarHolders.push_back(teammateAvatarHolders[i]);
        ++teammateCardsShown_;
    }
    for (int i = 0; i < teamSize && i < static_cast<int>(enemyAvatarHolders.size()); ++i) {
        if (enemyAvatarHolders[i]) enemyAvatarHolders[i]->setActive(true);
        allAvatarHolders.push_back(enemyAvatarHolders[i]);
    }
    // Only the tank places of this match's tanks stand on the panel.
    for (std::size_t i = 0; i < teammateTanks.size(); ++i)
        if (teammateTanks[i]) teammateTanks[i]->setActive(static_cast<int>(i) < teamSize - 1);
    for (std::size_t i = 0; i < enemyTanks.size(); ++i)
        if (enemyTanks[i]) enemyTanks[i]->setActive(static_cast<int>(i) < teamSize);
}

// Hiding is the whole cancel; `onDisable` tells the server.
void MatchMakingPanel::cancelClicked() { gameObject().setActive(false); }

// ---- shown and hidden ----

void MatchMakingPanel::awake() { findParts(); }

void MatchMakingPanel::onEnable() {
    // Start point of the matchmaking time that `onRoomStarted` reports.
    matchmakingStartTime = platform::Engine::current().time();
    if (radarAnimator) radarAnimator->speed = 1;
    showTitle(false);
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) {
        events_ = s->OnRoomStarted.listen(this, &MatchMakingPanel::onRoomStarted);
        events_ += s->OnUpdateMatchmakingInfo.listen(this, &MatchMakingPanel::onUpdateMatchmakingInfo);
    }
    // A tank still standing from an earlier enable is kept, and none is made while the tutorial's
    // foreground panel is up.
    if (!MenuAndGameplayCommonThings::isTutorialForegroundPanelEnabled() && !playerTankGo) {
        const PlayerPropsManager* props = PlayerPropsManager::instance.get();
        const PlayerTankData* tank = props ? props->getPlayerCurrentTankData() : nullptr;
        const int tankId = props ? props->getPlayer().currentTankId : 0;
        playerTankGo = showTank(playerTank.get(), tankId, tank ? tank->CurrentSkin : 0);
        enable(playerTankAnim, true);
    }
    // A leftover watchdog is stopped first, so that it cannot report on this newer search.
    if (matchmakingErrorCor) stopRoutine(matchmakingErrorCor);
    matchmakingErrorCor = startRoutine(watchdog());
    if (inGameplay() && screenDisabler) screenDisabler->setActive(true);
    // Undoes `lockClosing` from an earlier search, as does the back-button flag below.
    if (cancelButton) cancelButton->setInteractable(true);
    if (auto* back = getComponent<PanelBackScript>()) back->dontDoAnythingOnbackPressed = false;
}

void MatchMakingPanel::onDisable() {
    platform::Log::info("Canceled matchmaking");
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) {
        // Until the server answers the cancel, a room it starts is a search's that was given up. A cancel
        // sent while the connection is down gets no answer: the search ended with the connection.
        if (!roomStarted_ && s->IsConnected()) {
            cancelPending_ = true;
            cancelReply_ = s->OnCancelMatchmakingDataReady.listen(this, &MatchMakingPanel::onCancelAnswered);
            // A dropped connection counts as the answer; otherwise `cancelPending_` would stay
            // set.
            cancelReply_ += s->OnDisconnected.listen([this] { onCancelAnswered({}); });
        }
        s->SendCancelMatchmaking();
    }
    // The hidden panel stops hearing room and player events, while `cancelReply_` is a separate
    // subscription and still waits for the cancel's answer.
    events_.reset();
    if (playerTankGo) platform::destroy(playerTankGo.get());
    playerTankGo = {};
    clearShownTanks();
    matchmakingErrorCor = {};
    versus_ = {};
    if (inGameplay() && screenDisabler) screenDisabler->setActive(false);
}

void MatchMakingPanel::onCancelAnswered(const CancelMatchmakingRes&) {
    cancelPending_ = false;
    cancelReply_.reset();
}

platform::Routine MatchMakingPanel::watchdog() {
    co_await platform::seconds(watchdogSeconds);
    // Only reports; the search itself goes on.
    GameAnalyticsScript::reportCritical(fmt::format("Matchmaking took more than {0} seconds.", watchdogSeconds));
}

// ---- the server's answers ----

void MatchMakingPanel::onStartMatchmaking(const StartMatchmakingRes& res) {
    // Success needs no work here, because the match arrives later through `onRoomStarted`.
    if (res.Result) return;
    showFailure(std::string(ReplyTexts::StartMatchmakingFailed) + std::to_string(static_cast<int>(res.Error)));
    // Hiding runs `onDisable`, which also clears the shown tanks and drops the event
    // subscriptions.
    gameObject().setActive(false);
}

void MatchMakingPanel::onUpdateMatchmakingInfo(const UpdateMatchmakingInfo& info) {
    platform::Log::info("NetworkService_OnUpdateMatchmakingInfo");
    const int localId = PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayer().id : 0;
    using Players = std::vector<std::optional<PlayerData>>;
    const Players left = info.LeftPlayersData.value_or(Players{}), right = info.RightPlayersData.value_or(Players{});
    auto holdsPlayer = [localId](const Players& list) {
        return std::any_of(list.begin(), list.end(), [localId](const auto& p) { return p && p->PlayerID == localId; });
    };
    // Each side's players go onto that side's cards: the player's side onto the player's card and the
    // teammates' cards, the other side onto the opponents' cards. Empty entries take no card.
    const bool rightIsOwn = holdsPlayer(right) && !holdsPlayer(left);
    // The left side counts as the player's own unless the player is found only on the right.
    Players own = rightIsOwn ? right : left;
    // Brings the player to the front, where the first card is theirs, and keeps the others in
    // order: B, player, C becomes player, B, C.
    std::stable_partition(own.begin(), own.end(), [localId](const auto& p) { return p && p->PlayerID == localId; });
    const Players& other = rightIsOwn ? left : right;
    platform::Log::info("OnUpdateMatchmakingInfo playerDatas.Count " + std::to_string(left.size() + right.size()));
    platform::Log::info("OnUpdateMatchmakingInfo allAvatarHolders.Count " + std::to_string(allAvatarHolders.size()));

    // Splits the cards between the sides: with four cards and one teammate the own side gets 0 and
    // 1, the other side 2 and 3. The outer `min` gives 0 for an empty card list, so nothing is
    // filled.
    const std::size_t ownCards = std::min(allAvatarHolders.size(), std::max<std::size_t>(1, teammateCardsShown_ + 1));
    auto fill = [this](const Players& players, std::size_t first, std::size_t last) {
        std::size_t i = first;
        for (const auto& p : players) {
            if (!p) continue;
            // Surplus players are left out instead of running on into the other side's cards.
            if (i >= last) return;
            platform::GameObject* card = allAvatarHolders[i++].get();
            if (!card) continue;
            if (auto* a = card->getComponent<platform::Animator>()) {
                // A card stops animating once it shows a found player.
                a->setEnabled(false);
                a->speed = 0;
            }
            fillCard(card, p->Username.value_or(""), p->Level, p->Avatar);
        }
    };
    fill(own, 0, ownCards);
    fill(other, ownCards, allAvatarHolders.size());
    // Any update locks closing, even one that lists no players.
    lockClosing();
}

void MatchMakingPanel::lockClosing() {
    // Closes both ways out, the back press here and the cancel button below, until the next
    // `onEnable`.
    if (auto* back = getComponent<PanelBackScript>()) back->dontDoAnythingOnbackPressed = true;
    if (cancelButton) cancelButton->setInteractable(false);
}

void MatchMakingPanel::onRoomStarted(const RoomStarted& started) {
    // A second start for the same search is ignored, so the cost is not taken twice.
    if (!started.RoomData || roomStarted_) return;
    roomStarted_ = true;
    const RoomData& room = *started.RoomData;
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (props) {
        Player::WeaponMap weapons;
        if (started.Weapons)
            for (const auto& [shell, count] : *started.Weapons) weapons[shell] = count;
        // The server's counts go in before the in-game shells are filled.
        props->syncWeapons(weapons);
        props->fillInGameShells();
    }
    if (GameAnalyticsScript* ga = analytics())
        ga->designEvent("MatchMaketime:" + MenuAndGameplayCommonThings::getGameModeForGA(room.GameMode, room.TeamPlayersCount),
                        static_cast<float>(platform::Engine::current().time() - matchmakingStartTime));
    Utility::printInDebugText("OnRoomStarted");
    BattleDetails& bd = battleDetails();
    bd.setMatchDetails(room);
    if (props) {
        const char* item = room.GameMode == GameMode::Event      ? "Weekend_Event_Battle"
                           : room.GameMode == GameMode::Realtime ? "Real_Time_Battle"
                                                                 : "None";
        // Takes the cost that the room carries, not the `ticketsNeeded` checked at the start; a
        // room without one takes a default-built `Cost`.
        props->decreaseCost(room.Cost.value_or(Cost{}), "Battle", item);
    }
    BattleDetails::getTanksModelsData(room, bd.enemies, bd.teammates, bd.player, props ? props->getPlayer().id : 0);

    // The room has started: the slow-search report has nothing left to say.
    if (matchmakingErrorCor) stopRoutine(matchmakingErrorCor);
    matchmakingErrorCor = {};
    if (MusicManager::instance) MusicManager::instance->decreaseMusicVolume(0);
    if (SfxHolder::instance) SfxHolder::instance->playMatchFoundSound();
    setAnimationsSpeed(0);
    for (Radar* radar : gameObject().getComponentsInChildren<Radar>(true)) radar->stop();
    showTitle(true);
    versus_ = startRoutine(versusSequence());
    // Repeated here because a room can start without a player update before it.
    lockClosing();
}

// ---- the scene's panels ----

bool MatchMakingPanel::inMenu() { return platform::SceneManager::activeSceneName() == Utility::menuSceneName; }
bool MatchMakingPanel::inGameplay() { return platform::SceneManager::activeSceneName() == Utility::gameplaySceneName; }

void MatchMakingPanel::showNotEnoughShells() {
    // The scene's own panel, or one of this panel's making beside it.
    auto panels = platform::findObjectsOfType<NotEnoughBulletsPanel>(true);
    NotEnoughBulletsPanel* panel = panels.empty() ? nullptr : panels.front();
    if (!panel) {
        platform::Transform* parent = transform().parent();
        // Built under this panel's parent, since a child of this panel would stay hidden with it;
        // only a panel without a parent takes it as a child.
        panel = NotEnoughBulletsPanel::build(parent ? *parent : transform());
    }
    if (panel) panel->gameObject().setActive(true);
}

void MatchMakingPanel::showNotEnoughTickets() {
    // Each scene has its own hub to show the message; if that hub is absent, nothing appears.
    if (inMenu()) {
        if (MenuHub* hub = MenuHub::current()) hub->showNotEnoughTicketPanel();
    } else if (BattleHub* hub = BattleHub::current()) {
        hub->showNotEnoughTicketPanel();
    }
}

void MatchMakingPanel::showFailure(const std::string& message) {
    // Any scene other than gameplay goes to the menu's hub, whereas the ticket message sends any
    // scene other than the menu to the battle's.
    if (inGameplay()) {
        if (BattleHub* hub = BattleHub::current()) hub->showFailurePanel(message);
    } else if (MenuHub* hub = MenuHub::current()) {
        hub->showSuccessOrFailurePanel(false, message);
    }
}

MatchMakingPanel* MatchMakingPanel::ofActiveScene() {
    for (MatchMakingPanel* panel : platform::findObjectsOfType<MatchMakingPanel>(true))
        if (&panel->gameObject().scene() == &platform::SceneManager::activeScene()) return panel;
    return nullptr;
}

bool MatchMakingPanel::ownsRoomStarted() {
    const MatchMakingPanel* panel = ofActiveScene();
    // Stays true after the panel is hidden until the cancel is answered, so a room that starts in
    // between still counts as this panel's.
    return panel && (panel->gameObject().activeInHierarchy() || panel->cancelPending_);
}
