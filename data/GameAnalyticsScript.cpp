/*
 * Sends the game's events to a main analytics service and a mirror, and its currency movements to
 * the game server. Calls to the two services go through attempt, which turns an exception into
 * text; that text ends up in a critical event or in the log, and a critical event that fails is
 * only logged, so reporting cannot loop. The services and the player id source are static and may
 * be unset, so they should be in place before start runs. start sets up the service and, on a
 * first start, waits for a player id and a connection before it sends a group of reports once.
 */
#include "data/GameAnalyticsScript.h"

#include "data/DataPersistanceUtility.h"
#include "data/GameResourcesHolder.h"
#include "data/ServerSendHook.h"
#include "data/StorageKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

using platform::ErrorSeverity;
using platform::ResourceFlow;

platform::Ref<GameAnalyticsScript> GameAnalyticsScript::instance;

namespace {

// A function-local static is built on first use, so setService can run before any component exists
// and does not depend on the order in which other statics are initialised.
std::shared_ptr<platform::AnalyticsService>& service() {
    static std::shared_ptr<platform::AnalyticsService> s;
    return s;
}

std::shared_ptr<platform::AnalyticsService>& mirror() {
    static std::shared_ptr<platform::AnalyticsService> m;
    return m;
}

std::function<int()>& playerIdSource() {
    static std::function<int()> source;
    return source;
}

// Runs `call` on the service; returns the failure's text, or nothing when it went through.
template <class F>
std::optional<std::string> attempt(const std::shared_ptr<platform::AnalyticsService>& target, F&& call) {
    // An unset target gives the same empty result as a success, so callers stay silent without a
    // service and cannot tell the two cases apart.
    if (!target) return std::nullopt;
    try {
        call(*target);
        return std::nullopt;
    } catch (const std::exception& e) {
        // The text is copied into a string because the pointer from what() is not valid once the
        // exception is gone.
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

} // namespace

void GameAnalyticsScript::setService(std::shared_ptr<platform::AnalyticsService> s) { service() = std::move(s); }

void GameAnalyticsScript::setMirror(std::shared_ptr<platform::AnalyticsService> m) { mirror() = std::move(m); }

void GameAnalyticsScript::setPlayerIdSource(std::function<int()> source) { playerIdSource() = std::move(source); }

// Gives 0 both when no source is set and when the source throws. Error events call this while
// reporting another failure, so it must not throw itself, and the first-start routine treats 0 as
// "keep waiting".
int GameAnalyticsScript::playerId() {
    if (!playerIdSource()) return 0;
    try {
        return playerIdSource()();
    } catch (...) {
        return 0;
    }
}

void GameAnalyticsScript::reportCritical(const std::string& message) {
    if (instance) {
        instance->sendCriticalEvent(message);
    } else {
        platform::Log::error("GameAnalyticsScript: " + message);
    }
}

void GameAnalyticsScript::start() {
    // A copy that is refused stops here, so a duplicate neither initialises the service again nor
    // repeats the start-up events.
    if (!platform::registerLongLived(this, instance)) return;
    // The build text is handed over before initialize() runs. A failure here is only logged and
    // start-up carries on.
    if (auto failure = attempt(service(), [](auto& s) { s.configureBuild(buildText); })) {
        platform::Log::error("GameAnalyticsScript > Initialize " + *failure);
    }
    try {
        // With no service set, only this block is skipped and the first-start routine can still
        // run. An exception from initialize() leaves the whole try block instead: the loading
        // event is not sent and the gameStarted flag is not touched.
        if (const auto& s = service()) {
            s->initialize();
            s->setEnabledEventSubmission(true);
        }
        customEvent("View:LoadingScene");
        // The flag is saved in reportFirstStart, not here. If the first session ends before the
        // account and connection arrive, the next launch still counts as a first start.
        if (DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::gameStarted) != 0) {
            customEvent("Market:Google");
            return;
        }
        // A first start: the starting amounts come with the account and their server reports need the
        // connection, so the whole first-start group waits for both and then goes out in its order.
        startRoutine([](GameAnalyticsScript* self) -> platform::Routine {
            // self is a parameter and not a capture because a coroutine keeps its parameters in
            // its own frame, while this temporary lambda and anything it captured are gone after
            // the full expression. A player id that is already known skips the wait.
            if (playerId() == 0) co_await platform::until([] { return playerId() != 0; });
            // The callback can run after this routine has finished, so it carries a Ref that it
            // tests before use instead of the raw pointer.
            const platform::Ref<GameAnalyticsScript> ref(self);
            ServerSendHook::afterConnected([ref] {
                if (ref) ref->reportFirstStart();
            });
        }(this));
    } catch (const std::exception& e) {
        platform::Log::error(std::string("GameAnalyticsScript > Initialize ") + e.what());
    } catch (...) {
        platform::Log::error("GameAnalyticsScript > Initialize unknown error");
    }
}

void GameAnalyticsScript::reportFirstStart() {
    // start read the flag before the waits, so it is read again here. If two callbacks were
    // pending, the second would find 1 and send nothing.
    if (DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::gameStarted) != 0) return;
    static const GameDetails defaults;
    // Without a resources holder the built-in configuration is used, which reports 100 coins and
    // 100 gems. defaults is static, so the reference stays valid for the whole method.
    const GameDetails& details = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
    platform::Log::info("Sending GameStarted.");
    // The flag is saved before anything is sent. An interruption after this point loses the
    // remaining reports instead of sending the group again at the next launch.
    DataPersistanceUtility::saveDataToPlayerPrefs(1, StorageKeys::gameStarted);
    tutorialEvent("00_GameStarted");
    // These two calls go straight to the server without an above-zero test, while the analytics
    // calls below drop such amounts in resourceEvent. With initialCoin at 0 the server would get a
    // flow of 0 and the analytics service no coin event.
    sendResourceFlowToServer(details.initialCoin, common::duneforge::GameResource::COIN,
                             common::duneforge::FlowType::SOURCE, common::duneforge::FlowReason::INITIAL_COIN);
    sendResourceFlowToServer(details.initialGem, common::duneforge::GameResource::GEM,
                             common::duneforge::FlowType::SOURCE, common::duneforge::FlowReason::INITIAL_GEM);
    gemSource("Extra", "Game_Started_Gem", details.initialGem);
    coinSource("Extra", "Game_Started_Coin", details.initialCoin);
    customEvent("Market:Google");
}

// Tries the two targets independently, so the mirror still gets the name when the main service
// fails. In that case the failure is reported first, and if that report goes through, the mirror
// sees an "ErrorEvent: " line before the name.
void GameAnalyticsScript::namedEvent(const std::string& name) {
    if (auto failure = attempt(service(), [&](auto& s) { s.designEvent(name); })) {
        sendCriticalEvent("GameAnalyticsScript: " + *failure);
    }
    if (auto failure = attempt(mirror(), [&](auto& m) { m.logEvent(name); })) {
        platform::Log::error("GameAnalyticsScript: " + *failure);
    }
}

void GameAnalyticsScript::designEvent(const std::string& s) { namedEvent(s); }

// The value goes to the main service only; unlike the overload without a value, this one has no
// mirrored copy.
void GameAnalyticsScript::designEvent(const std::string& s, float value) {
    if (auto failure = attempt(service(), [&](auto& a) { a.designEvent(s, value); })) {
        sendCriticalEvent("GameAnalyticsScript: " + *failure);
    }
}

void GameAnalyticsScript::customEvent(const std::string& s) { namedEvent(s); }

void GameAnalyticsScript::networkEvent(const std::string& s) { namedEvent("Network:" + s); }

void GameAnalyticsScript::sendButtonsClickData(const std::string& s) { namedEvent("ButtonsClick:" + s); }

void GameAnalyticsScript::tutorialEvent(const std::string& stepName) { namedEvent("Tutorial:" + stepName); }

void GameAnalyticsScript::progressionEvent(platform::ProgressionStatus status, const std::string& part1,
                                           const std::string& part2, const std::string& part3) {
    std::vector<std::string> parts;
    // Empty parts are dropped and later ones move up: "A", "" and "C" are sent as two parts, "A"
    // and "C". The service therefore cannot see which position was left out.
    for (const std::string* p : {&part1, &part2, &part3})
        if (!p->empty()) parts.push_back(*p);
    if (auto failure = attempt(service(), [&](auto& s) { s.progressionEvent(status, parts); })) {
        sendCriticalEvent("GameAnalyticsScript > progressionEvent " + *failure);
    }
}

void GameAnalyticsScript::playerLeveluped(int n) {
    // Reported to no one when it fails, but never thrown at the caller.
    if (auto failure = attempt(service(), [&](auto& s) {
            s.progressionEvent(platform::ProgressionStatus::Complete, {"Level " + std::to_string(n)});
        })) {
        platform::Log::error("GameAnalyticsScript > playerLeveluped " + *failure);
    }
}

void GameAnalyticsScript::errorEvent(ErrorSeverity severity, const std::string& text, const std::string& mirrored) {
    // A failing report is only written to the console, so it never reports itself.
    if (auto failure = attempt(service(), [&](auto& s) { s.errorEvent(severity, text); })) {
        platform::Log::error("GameAnalyticsScript: " + *failure);
        // An event the main service refused is not mirrored either. An unset service is no failure
        // to attempt, so the mirror still gets the text then.
        return;
    }
    if (mirrored.empty()) return;
    if (auto failure = attempt(mirror(), [&](auto& m) { m.logEvent(mirrored); })) {
        platform::Log::error("GameAnalyticsScript: " + *failure);
    }
}

// For player 42 and the message "x", the service gets "PlayerId: 42", a line break and "x", while
// the mirror gets "ErrorEvent: x" without the id.
void GameAnalyticsScript::sendCriticalEvent(const std::string& message) {
    errorEvent(ErrorSeverity::Critical, "PlayerId: " + std::to_string(playerId()) + "\n" + message,
               "ErrorEvent: " + message);
}

void GameAnalyticsScript::sendErrorEvent(const std::string& message) {
    errorEvent(ErrorSeverity::Error, "PlayerId: " + std::to_string(playerId()) + "\n" + message,
               "ErrorEvent: " + message);
}

void GameAnalyticsScript::sendInfoEvent(const std::string& message) {
    // The empty last argument is what makes errorEvent return before it reaches the mirror.
    errorEvent(ErrorSeverity::Info, std::to_string(playerId()) + "\n" + message, "");
}

// Common path of the item-based source and sink methods. Amounts of 0 or less are dropped, so
// callers may pass a reward that turned out empty; a sink also passes a positive amount, since
// flow carries the direction. operation is used only in the failure text, for example
// "GameAnalyticsScript > coinSink Shop Item 30 " followed by the reason.
void GameAnalyticsScript::resourceEvent(const char* operation, ResourceFlow flow, const std::string& currency,
                                        const std::string& itemType, const std::string& itemId, int amount) {
    if (amount <= 0) return;
    if (auto failure = attempt(service(), [&](auto& s) { s.resourceEvent(flow, currency, amount, itemType, itemId); })) {
        sendCriticalEvent(fmt::format("GameAnalyticsScript > {} {} {} {} ", operation, itemType, itemId, amount) +
                          *failure);
    }
}

// The overloads with an item type and id report to the analytics service; those of the same name
// with a FlowReason report to the game server. Neither calls the other, so a movement that belongs
// in both places needs both calls, as in reportFirstStart.
void GameAnalyticsScript::coinSource(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("coinSource", ResourceFlow::Source, "Coin", itemType, itemId, amount);
}
void GameAnalyticsScript::coinSink(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("coinSink", ResourceFlow::Sink, "Coin", itemType, itemId, amount);
}
void GameAnalyticsScript::gemSource(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("gemSource", ResourceFlow::Source, "Gem", itemType, itemId, amount);
}
void GameAnalyticsScript::gemSink(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("gemSink", ResourceFlow::Sink, "Gem", itemType, itemId, amount);
}
void GameAnalyticsScript::ticketSource(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("ticketSource", ResourceFlow::Source, "Ticket", itemType, itemId, amount);
}
void GameAnalyticsScript::ticketSink(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("ticketSink", ResourceFlow::Sink, "Ticket", itemType, itemId, amount);
}
void GameAnalyticsScript::xpSource(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("xpSource", ResourceFlow::Source, "XP", itemType, itemId, amount);
}
void GameAnalyticsScript::weaponSource(const std::string& itemType, const std::string& itemId, int amount) {
    resourceEvent("weaponSource", ResourceFlow::Source, "WeaponCard", itemType, itemId, amount);
}

// weaponSource fixes its currency to "WeaponCard", but here the caller's string is passed on
// unchecked, so its spelling decides where the amount is counted.
void GameAnalyticsScript::weaponSink(const std::string& itemType, const std::string& itemId, int amount,
                                     const std::string& currency) {
    resourceEvent("weaponSink", ResourceFlow::Sink, currency, itemType, itemId, amount);
}

void GameAnalyticsScript::adEvent(const std::string& adServiceName, const std::string& place) {
    if (auto failure = attempt(service(), [&](auto& s) {
            s.adEvent(platform::AdAction::RewardReceived, platform::AdType::Video, adServiceName, place);
        })) {
        sendCriticalEvent("GameAnalyticsScript > adEvent " + *failure);
    }
}

void GameAnalyticsScript::setDimention1(const std::string& group) {
    if (auto failure = attempt(service(), [&](auto& s) { s.setCustomDimension(1, group); })) {
        sendCriticalEvent("GameAnalyticsScript > setDimention1 " + *failure);
    }
}

void GameAnalyticsScript::setDimention2(const std::string& market) {
    if (auto failure = attempt(service(), [&](auto& s) { s.setCustomDimension(2, market); })) {
        sendCriticalEvent(*failure);
    }
}

void GameAnalyticsScript::setDimention3(int isPayingUser) {
    // Only exactly 1 counts as paying; 0, 2 and -1 all give "NotPayingUser".
    const char* value = isPayingUser == 1 ? "PayingUser" : "NotPayingUser";
    if (auto failure = attempt(service(), [&](auto& s) { s.setCustomDimension(3, value); })) {
        sendCriticalEvent(*failure);
    }
}

// ---- free chest ----

namespace {

// Returns null for a value without a name here, which freeChestClaimed answers by writing the
// number. With no default label, compilers that check enum switches can point out a value added
// later.
const char* rewardTypeName(common::duneforge::FreeChestRewardType type) {
    using T = common::duneforge::FreeChestRewardType;
    switch (type) {
    case T::BRONZE_LOOTBOX: return "BRONZE_LOOTBOX";
    case T::SILVER_LOOTBOX: return "SILVER_LOOTBOX";
    case T::GOLDEN_LOOTBOX: return "GOLDEN_LOOTBOX";
    case T::BULLET: return "BULLET";
    case T::GEM: return "GEM";
    case T::COIN: return "COIN";
    case T::TICKET: return "TICKET";
    }
    return nullptr;
}

} // namespace

void GameAnalyticsScript::freeChestClaimed(const common::duneforge::ClaimFreeChestRes& res) {
    using T = common::duneforge::FreeChestRewardType;
    const T rewardType = res.RewardType;
    try {
        // The lootbox is checked only when a branch asks for it. Bullet, gem and coin rewards need
        // it, and the throw leads to the catch below; a ticket or lootbox reward is reported by
        // name even when it is missing.
        const auto contents = [&res]() -> const common::duneforge::Lootbox& {
            if (!res.Lootbox) throw std::runtime_error("no lootbox");
            return *res.Lootbox;
        };
        std::string text = "FreeChestOpened:";
        if (rewardType == T::BULLET) {
            // Adds up the counts over all weapon ids, so 5 of one and 7 of another give
            // "FreeChestOpened:Bullet:12". A lootbox without a weapon list gives "Bullet:0".
            long long weapons = 0;
            if (contents().Weapons)
                for (const auto& [id, count] : *contents().Weapons) weapons += count;
            text += "Bullet:" + std::to_string(weapons);
        } else if (rewardType == T::GEM) {
            text += "Gem:" + std::to_string(contents().Gem);
        } else if (rewardType == T::COIN) {
            text += "Coin:" + std::to_string(contents().Coin);
        } else if (const char* name = rewardTypeName(rewardType)) {
            text += name;
        } else {
            text += std::to_string(static_cast<int>(rewardType));
        }
        customEvent(text);
    } catch (...) {
        // A failing service is already handled inside namedEvent, so this mainly catches trouble
        // while the text is built. Only the fixed name is sent, without the cause.
        sendCriticalEvent("freeChestClaimed");
    }
}

// ---- server resource flows ----

using common::duneforge::FlowReason;
using common::duneforge::FlowType;
using common::duneforge::GameResource;

// Sends the value as it comes, with no test for 0 or a negative number; any such guard sits in the
// calling method. Failures go to the log and do not become critical events.
void GameAnalyticsScript::sendResourceFlowToServer(int value, GameResource resource, FlowType flow, FlowReason reason) {
    common::duneforge::SaveResourceFlowArgs args;
    args.Value = value;
    args.GameResource = resource;
    args.FlowType = flow;
    args.FlowReason = reason;
    try {
        ServerSendHook::sendSaveResourceFlow(args);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("GameAnalyticsScript > sendResourceFlowToServer ") + e.what());
    } catch (...) {
        platform::Log::error("GameAnalyticsScript > sendResourceFlowToServer unknown error");
    }
}

void GameAnalyticsScript::coinSource(int coins, FlowReason reason) {
    if (coins > 0) sendResourceFlowToServer(coins, GameResource::COIN, FlowType::SOURCE, reason);
}
void GameAnalyticsScript::gemSource(int gems, FlowReason reason) {
    if (gems > 0) sendResourceFlowToServer(gems, GameResource::GEM, FlowType::SOURCE, reason);
}
void GameAnalyticsScript::ticketSource(int tickets, FlowReason reason) {
    if (tickets > 0) sendResourceFlowToServer(tickets, GameResource::TICKET, FlowType::SOURCE, reason);
}
void GameAnalyticsScript::coinSink(int coins, FlowReason reason) {
    if (coins > 0) sendResourceFlowToServer(coins, GameResource::COIN, FlowType::SINK, reason);
}
void GameAnalyticsScript::gemSink(int gems, FlowReason reason) {
    // With no guard, a gem sink of 0 still produces a send, unlike coinSink, which drops it.
    sendResourceFlowToServer(gems, GameResource::GEM, FlowType::SINK, reason);
}

// Makes up to three separate sends. With 50 coins, 0 gems and 2 tickets, the server gets COIN 50
// and then TICKET 2; a failed send is caught on its own and does not stop the next.
void GameAnalyticsScript::giftCodeUsed(int coins, int gems, int tickets) {
    coinSource(coins, FlowReason::GIFT_CODE);
    gemSource(gems, FlowReason::GIFT_CODE);
    ticketSource(tickets, FlowReason::GIFT_CODE);
}

void GameAnalyticsScript::lootboxOpened(const common::duneforge::Lootbox& lootbox, FlowReason reason) {
    gemSource(lootbox.Gem, reason);
    coinSource(lootbox.Coin, reason);
}

// This report and the battle and leaderboard ones below skip the above-zero test of coinSource, so
// battleWon(0) still sends a flow of 0.
void GameAnalyticsScript::coinRecievedOnWatchVideo(int amount) {
    sendResourceFlowToServer(amount, GameResource::COIN, FlowType::SOURCE, FlowReason::VIDEO_AD);
}
void GameAnalyticsScript::friendlyBattleWon(int amount) {
    sendResourceFlowToServer(amount, GameResource::COIN, FlowType::SOURCE, FlowReason::FRIENDLY_BATTLE);
}
void GameAnalyticsScript::battleWon(int amount) {
    sendResourceFlowToServer(amount, GameResource::COIN, FlowType::SOURCE, FlowReason::BATTLE);
}
void GameAnalyticsScript::wonLeaderboardPrize(int amount) {
    sendResourceFlowToServer(amount, GameResource::COIN, FlowType::SOURCE, FlowReason::LEADERBOARD_GIFT);
}
void GameAnalyticsScript::coinRecievedOnJoiningSocial(int amount, common::duneforge::SocialType socialType) {
    // Any type other than TELEGRAM is reported as JOIN_INSTAGRAM, so a further social type needs
    // its own case here.
    const FlowReason reason = socialType == common::duneforge::SocialType::TELEGRAM ? FlowReason::JOIN_TELEGRAM
                                                                                   : FlowReason::JOIN_INSTAGRAM;
    sendResourceFlowToServer(amount, GameResource::COIN, FlowType::SOURCE, reason);
}
void GameAnalyticsScript::weaponBought(int price) {
    // A price of 0 sends nothing here, whereas the upgrade and skip reports below send it.
    if (price > 0) sendResourceFlowToServer(price, GameResource::COIN, FlowType::SINK, FlowReason::BUY_WEAPON);
}
void GameAnalyticsScript::tankUpgradedWithCoin(int price) {
    // The price is passed as a positive number; FlowType::SINK marks it as spent, so callers must
    // not negate it.
    sendResourceFlowToServer(price, GameResource::COIN, FlowType::SINK, FlowReason::TANK_UPGRADE);
}
void GameAnalyticsScript::tankUpgradeSkipedWithGem(int price) {
    sendResourceFlowToServer(price, GameResource::GEM, FlowType::SINK, FlowReason::SKIP_UPGRADE_TIME);
}
void GameAnalyticsScript::lootboxOpeningSkipedWithGem(int price) {
    sendResourceFlowToServer(price, GameResource::GEM, FlowType::SINK, FlowReason::SKIP_OPEN_CHEST_TIME);
}
