// The menu controller's server prizes and events: the daily-reward status, the leaderboard prize boxes
// and their claim, the social-join prizes, the lost-shells refund, invite codes and the accepted
// friendly battle; and the status bar's count-up.
#include "menu/UIManagerMenu.h"

#include "menu/LeaderboardPrizeBoxes.h"
#include "menu/MenuNodes.h"
#include "menu/MenuTexts.h"
#include "progression/DailyRewardManager.h"
#include "progression/LeaderboardGiftPanel.h"
#include "screens/CoinClaimAnim.h"
#include "screens/CountUp.h"
#include "screens/MatchMakingPanel.h"
#include "screens/ScreenNetwork.h"

#include "battle/BattleDetails.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

// The result is used as the item label when a claimed leaderboard prize is credited. The switch
// has no default, so a compiler can warn when a new enumerator is left out; a value outside the
// enum gives an empty string.
const char* typeName(LeaderboardType type) {
    switch (type) {
    case LeaderboardType::HOURLY: return "HOURLY";
    case LeaderboardType::DAILY: return "DAILY";
    case LeaderboardType::WEEKLY: return "WEEKLY";
    case LeaderboardType::MONTHLY: return "MONTHLY";
    case LeaderboardType::ALLTIME: return "ALLTIME";
    case LeaderboardType::EVENT: return "EVENT";
    }
    return "";
}

// Every type other than TELEGRAM falls through to "INSTAGRAM", so a third social type needs its
// own branch here.
const char* socialName(SocialType type) { return type == SocialType::TELEGRAM ? "TELEGRAM" : "INSTAGRAM"; }

// An unbound button or one without an Animator is skipped, so callers pass their references
// unchecked.
void play(const platform::Ref<platform::GameObject>& button, const char* state) {
    if (!button) return;
    if (auto* animator = button->getComponent<platform::Animator>()) animator->play(state);
}

// Looked up afresh on each call and null while there is no manager or no player, so callers test
// the result before using it.
Player* player() { return PlayerPropsManager::instance ? PlayerPropsManager::instance->player.get() : nullptr; }

// The layout of the flying coin, gem and ticket.
constexpr const char* receiveEffectLayout = "Screens/Menu/ReceiveEffect";

} // namespace

// Uses the number each label still shows as the old balance, so no earlier amount has to be
// stored. With 100 on the coin label and 150 coins on the player, the coin effect and a count-up
// start; a label already at 150 is passed over.
void UIManagerMenu::OkInPurchaseSuccededPanel() {
    Player* p = player();
    if (!p) return;
    struct Resource {
        platform::Ref<platform::Text> label;
        std::function<long long()> value;
        const std::string& effectSprite;
        bool isGem, isTicket;
    };
    // The value lambdas capture nothing and ask for the player on each call, so they can run after
    // this function has returned: they give the current balance, or 0 once there is no player.
    const Resource resources[] = {
        {coinTextInStatusBar, [] { return player() ? static_cast<long long>(player()->coin) : 0LL; }, receiveCoinAnimation, false, false},
        {gemTextInStatusBar, [] { return player() ? static_cast<long long>(player()->gem) : 0LL; }, receiveGemAnimation, true, false},
        {ticketTextInStatusBar, [] { return player() ? static_cast<long long>(player()->tickets) : 0LL; }, receiveTicketAnimation, false, true},
    };
    bool rose = false;
    for (const Resource& r : resources) {
        // Only a rise is animated. A label showing 150 for a balance of 100 is skipped here as
        // well.
        if (!r.label || CountUp::shownValue(r.label->text()) >= r.value()) continue;
        rose = true;
        // The flying image is optional: without a top canvas or a loadable layout the count-up
        // below still starts.
        if (platform::Transform* top = topCanvas()) {
            if (platform::GameObject* effect = platform::UiLayout::load(receiveEffectLayout, top)) {
                if (auto* image = effect->getComponent<platform::Image>()) image->setSprite(r.effectSprite);
                auto* anim = effect->addComponent<CoinClaimAnim>();
                // Both flags false means the coin, which has no flag of its own.
                anim->isGem = r.isGem;
                anim->isTicket = r.isTicket;
            }
        }
        startRoutine(CountUp::stepped(r.label, r.value, [] { PlayerPropsManager::updateTextSetters(); }));
    }
    // With no count-up started, the labels are refreshed directly; this also covers a balance that
    // fell.
    if (!rose) PlayerPropsManager::updateTextSetters();
}

// Opens the panel on the change from not ready to ready. For the replies ready, ready, not ready,
// ready it opens on the first and the fourth.
void UIManagerMenu::onDailyRewardStatus(const GetDailyRewardStatusRes& res) {
    if (DailyRewardManager::instance) {
        DailyRewardManager::instance->setReadyDay(res.RewardState);
        DailyRewardManager::instance->setDailyRewardReady(res.IsReady);
    }
    if (res.IsReady) {
        play(settingButton, "scaleUpAndDown");
        play(dailyRewardButton, "scaleUpAndDown");
        // Once per ready reward: a later poll that finds it still ready leaves the panel as the player left it.
        if (!dailyRewardPanelOpened_ && dailyRewardPanel) dailyRewardPanel->setActive(true);
        dailyRewardPanelOpened_ = true;
        return;
    }
    // Arms the panel again, so the next ready reply can open it.
    dailyRewardPanelOpened_ = false;
    play(settingButton, "Idle");
    play(dailyRewardButton, "Idle");
    // Reached only by a reply that is not ready, since the ready branch has already returned.
    if (Player* p = player()) p->lastTimeRewarded = res.LastRewardTime;
}

// Filters the reply down to rewards not seen before, then builds boxes for those alone.
void UIManagerMenu::onLeaderboardRewards(const GetPlayerLeaderboardRewardsRes& res) {
    if (!res.Rewards) return;
    // A reward already shown as a box is not built again.
    std::vector<std::optional<LeaderboardReward>> fresh;
    for (const auto& reward : *res.Rewards) {
        if (!reward) continue;
        const std::pair key{reward->LeaderboardType, reward->Rank};
        if (std::find(shownPrizeBoxes_.begin(), shownPrizeBoxes_.end(), key) != shownPrizeBoxes_.end()) continue;
        // Recorded inside the loop, so a duplicate within the same reply is dropped too, not just
        // one from an earlier poll.
        shownPrizeBoxes_.push_back(key);
        fresh.push_back(reward);
    }
    const auto& board = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.leaderboard : std::nullopt;
    // Without a leaderboard configuration the boxes are built with an empty separator list.
    const std::vector<int> separator = board ? board->leaderboardRewardSeparator : std::vector<int>{};
    const auto boxes = LeaderboardPrizeBoxes::build(fresh, separator, {leaderboardCoinPacksSprite, eventLeaderboardPrizeSprite});
    // Returning before setActive means a poll that brings no new boxes does not reopen a gift
    // panel the player has closed.
    if (boxes.empty() || !leaderboardGiftPanel) return;
    leaderboardGiftPanel->gameObject().setActive(true);
    leaderboardGiftPanel->createBoxes(boxes);
}

void UIManagerMenu::onClaimLeaderboardReward(const ClaimLeaderboardRewardRes& res) {
    // Comes before the result check so that a refused claim also takes the loading panel away.
    showOrHideLoading(false);
    if (!res.Result) {
        showSuccessOrFailurePanel(false, MenuTexts::prizeClaimFailed);
        return;
    }
    const int coins = res.Lootbox ? res.Lootbox->Coin : 0;
    // The label comes from clickedLeaderboardPrizeType, not from the reply, so that field must
    // keep the claimed type until the reply arrives.
    if (PlayerPropsManager::instance)
        PlayerPropsManager::instance->increaseCoin(coins, "Leaderboard", typeName(clickedLeaderboardPrizeType));
    showPurchaseSucceedPanel(coins, 0, 0, 0, 0, std::nullopt, MenuTexts::prizeReceived);
}

// Without a player both holders and the tag are hidden. The tag and the button's sprite follow the
// Telegram prize alone, so an open Instagram prize shows only in its own holder.
void UIManagerMenu::setSocialPrizeMarkers() {
    Player* p = player();
    const bool telegramOpen = p && !p->claimedTelegramPrize;
    if (telegramPrizeHolder) telegramPrizeHolder->setActive(telegramOpen);
    if (instagramPrizeHolder) instagramPrizeHolder->setActive(p && !p->claimedInstagramPrize);
    if (freeCoinTag) freeCoinTag->setActive(telegramOpen);
    if (socialMediaButton) socialMediaButton->setSprite(telegramOpen ? freeCoinSprite : socialMediaSprite);
}

void UIManagerMenu::telegramClicked() {
    const GameDetails& c = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : GameDetails{};
    // Either of the two Telegram packages is enough; the panel shows only when both are absent.
    if (!Utility::isAppInstalled(c.telegramPackageName) && !Utility::isAppInstalled(c.telegramXPackageName)) {
        MenuNodes::setActive(appIsNotInstalledPanel.get(), true);
        MenuNodes::setText(appIsNotInstalledPanel.get(), {0, 0}, MenuTexts::telegramNotInstalled);
        return;
    }
    platform::Device::openURL(c.telegramUrl);
    // A player who already has the prize still gets the link opened, but no new claim is sent.
    if (player() && !player()->claimedTelegramPrize) startRoutine(claimSocialPrize(SocialType::TELEGRAM));
}

void UIManagerMenu::instagramClicked() {
    const GameDetails& c = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : GameDetails{};
    if (!Utility::isAppInstalled(c.instagramPackageName)) {
        MenuNodes::setActive(appIsNotInstalledPanel.get(), true);
        MenuNodes::setText(appIsNotInstalledPanel.get(), {0, 0}, MenuTexts::instagramNotInstalled);
        return;
    }
    platform::Device::openURL(c.instagramUrl);
    if (player() && !player()->claimedInstagramPrize) startRoutine(claimSocialPrize(SocialType::INSTAGRAM));
}

// Only sends the request once connected; the flag, the markers and the coins are handled by
// onSocialPrize when the reply comes.
platform::Routine UIManagerMenu::claimSocialPrize(SocialType type) {
    platform::Log::info("Waiting until connected...");
    co_await platform::until([] {
        auto* service = ScreenNetwork::service();
        return service && service->IsConnected();
    });
    platform::Log::info("Is connected. Giving coin after joining social.");
    // The service is fetched again because the pointer tested in the wait condition is local to
    // that lambda.
    if (auto* service = ScreenNetwork::service()) service->SendGetSocialPrize(type);
}

void UIManagerMenu::onSocialPrize(const GetSocialPrizeRes& res) {
    if (!res.Result) return;
    Player* p = player();
    if (!p) return;
    (res.Type == SocialType::TELEGRAM ? p->claimedTelegramPrize : p->claimedInstagramPrize) = true;
    // Must follow the flag set just above, because the markers are derived from the claimed flags.
    setSocialPrizeMarkers();
    const int coins = res.Lootbox ? res.Lootbox->Coin : 0;
    // The flag changes at once while the coins follow after SocialPrizeDelay, so a click during
    // the delay starts no second claim. The item id becomes, for example, "JOIN_TELEGRAM".
    startRoutine(giveSocialPrize(coins, std::string("JOIN_") + socialName(res.Type)));
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->coinRecievedOnJoiningSocial(coins, res.Type);
}

// itemId is taken by value so the coroutine keeps its own copy across the wait; a reference to the
// caller's temporary string would dangle.
platform::Routine UIManagerMenu::giveSocialPrize(int coins, std::string itemId) {
    co_await platform::seconds(SocialPrizeDelay);
    // Checked after the wait, since the manager may have gone in the meantime.
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->increaseCoin(coins, "Extra", itemId);
    showPurchaseSucceedPanel(coins, 0, 0, 0, 0, std::nullopt, MenuTexts::doneSuccessfully);
}

void UIManagerMenu::onLostWeaponsCost(const GetLostWeaponsCostRes& res) {
    // A failed reply or an amount of zero or less shows no panel and credits nothing.
    if (!res.Result || res.Coin <= 0) return;
    MenuNodes::setActive(lostWeaponsCostPanel.get(), true);
    if (lostWeaponsCostText) lostWeaponsCostText->setText(res.Message.value_or(""));
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->increaseCoin(res.Coin, "Extra", "Lost_Weapon_Cost");
}

void UIManagerMenu::onInviteCodes(const CheckAnyoneSubmittedInviteCodesRes& res) {
    if (!res.Usernames) return;
    for (const auto& name : *res.Usernames) platform::Log::info(name.value_or("") + " invited.");
}

// Two checks decide whether the room is this controller's to start; after them the player's
// weapons, shells and cost are settled, the battle data is stored and the scene changes.
void UIManagerMenu::onRoomStarted(const RoomStarted& started) {
    // The panel's own room, also one that starts just after its search was cancelled.
    if (MatchMakingPanel::ownsRoomStarted()) {
        Utility::printInDebugText("OnRoomStarted: the matchmaking panel's room");
        return;
    }
    // Only a friendly room is one this controller starts: a late room of a search the player left is not.
    if (!started.RoomData || started.RoomData->GameMode != GameMode::WithFriend) {
        Utility::printInDebugText("OnRoomStarted: no friendly room, left alone");
        return;
    }
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->designEvent("Other:Friendly_Battle_Accepted", 1);
    Utility::printInDebugText("OnRoomStarted: friendly battle accepted");
    if (auto* props = PlayerPropsManager::instance.get()) {
        if (started.Weapons) props->syncWeapons(*started.Weapons);
        props->fillInGameShells();
        // A room without a cost leaves the balance untouched.
        if (started.RoomData->Cost) props->decreaseCost(*started.RoomData->Cost, "Battle", "None");
    }
    // The match details and tank models are stored before loadScene, so they are in place when the
    // gameplay scene starts.
    if (BattleDetails::instance) {
        BattleDetails::instance->setMatchDetails(*started.RoomData);
        Utility::getTanksModelsData(*started.RoomData, BattleDetails::instance->enemies, BattleDetails::instance->teammates,
                                    BattleDetails::instance->player);
    }
    Utility::loadScene(Utility::gameplaySceneName);
}
