// The friendly-battle challenge of the friends tab: sending one, answering one, and the one count-down
// that both popups share.
#include "menu/FriendsPanel.h"

#include "menu/CoveredRequest.h"
#include "screens/CountDown.h"
#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

using namespace common::duneforge;

namespace {

// Carries the count-down on a popup, so that it runs while the friends tab itself is hidden.
class CountDownHost : public platform::Component {};

bool hasShellsForFriendlyBattle() {
    // Without player props the answer is false, so neither a challenge nor an acceptance is sent
    // before the player's data exists.
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    return props && props->doesPlayerHaveEnoughShells(GameEventType::NORMAL, GameMode::WithFriend);
}

void showNotEnoughShells() {
    if (MenuHub* hub = MenuHub::current()) hub->showNotEnoughBulletsPanel();
}

// The default-constructed details give the count-down a length even when no resources holder
// exists yet.
int timeoutTime() {
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.friendlyBattleTimeoutTime
                                         : GameDetails{}.friendlyBattleTimeoutTime;
}

} // namespace

void FriendsPanel::requestForFriendlyBattleClicked(int friendId) {
    // Checked ahead of the analytics event, so a click refused for lack of shells is neither
    // counted nor sent.
    if (!hasShellsForFriendlyBattle()) return showNotEnoughShells();
    if (auto* a = GameAnalyticsScript::instance.get()) a->designEvent("Other:Friendly_Battle_Requested", 1);
    CoveredRequest::send([friendId](Holmgate::NewNetworkService& s) { s.SendRequestFriendlyBattle(friendId); });
}

void FriendsPanel::NetworkService_OnRequestFriendlyBattleDataReady(const RequestFriendlyBattleRes& res) {
    // Comes before the result test, because a refusal returns early and would otherwise leave the
    // loading cover up.
    CoveredRequest::showLoading(false);
    if (!res.Result) return CoveredRequest::showResult(false, res.Message.value_or(""));
    if (!requestFriendlyBattlePanel) return;
    requestFriendlyBattlePanel->setActive(true);
    startCountDown(*requestFriendlyBattlePanel, requestFriendlyBattleCountDownText.get());
}

void FriendsPanel::NetworkService_OnFriendlyBattleRequestReceivedDataReady(const FriendlyBattleRequestReceived& e) {
    // During match-making the challenge is dropped whole: its sender's id is not stored, no popup
    // opens and no answer goes out from here.
    if (MenuHub* hub = MenuHub::current(); hub && hub->isMatchMakingPanelShown()) return;
    // Accepting and rejecting both send this stored id, so a newer challenge redirects the popup's
    // buttons to its own sender.
    friendIdForFriendlyBattle = e.FriendID;
    if (!friendRequestedBattlePanel) return;
    friendRequestedBattlePanel->setActive(true);
    if (friendRequestedBattleText)
        friendRequestedBattleText->setText(ChallengePrefix + e.Username.value_or("") + ChallengeSuffix);
    startCountDown(*friendRequestedBattlePanel, friendRequestedBattleCountDownText.get());
}

void FriendsPanel::acceptFriendlyBattleClicked() {
    if (hasShellsForFriendlyBattle()) {
        if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendAcceptFriendlyBattle(friendIdForFriendlyBattle);
        return;
    }
    // Too few shells turn the acceptance into a rejection, so the challenger still gets an answer;
    // the popup then closes before the shells notice opens.
    rejectFriendlyBattleClicked();
    if (friendRequestedBattlePanel) friendRequestedBattlePanel->setActive(false);
    showNotEnoughShells();
}

void FriendsPanel::rejectFriendlyBattleClicked() {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendRejectFriendlyBattle(friendIdForFriendlyBattle);
}

void FriendsPanel::NetworkService_OnFriendlyBattleRequestRejected(const FriendlyBattleRequestRejected& e) {
    // The rejection does not say which popup is open, so the shared count-down stops and both
    // popups close, whichever side this player was on.
    stopCountDown();
    if (friendRequestedBattlePanel) friendRequestedBattlePanel->setActive(false);
    if (requestFriendlyBattlePanel) requestFriendlyBattlePanel->setActive(false);
    CoveredRequest::showResult(false, e.Message.value_or(""));
}

void FriendsPanel::NetworkService_OnRejectFriendlyBattleDataReady(const RejectFriendlyBattleRes&) { stopCountDown(); }

void FriendsPanel::startCountDown(platform::GameObject& popup, platform::Text* label) {
    // Only one count-down exists for both popups. The old one must stop before the host is
    // replaced below, since stopping goes through the host that started it.
    stopCountDown();
    auto* host = popup.getComponent<CountDownHost>();
    // The host is added to a popup on its first count-down and found again on later ones, so hosts
    // do not pile up.
    if (!host) host = popup.addComponent<CountDownHost>();
    countDownHost_ = host;
    // The routine outlives this call, so it holds a reference that is tested at each value; with a
    // null label it counts on without writing.
    platform::Ref<platform::Text> target(label);
    countDown_ = host->startRoutine(CountDown::run(timeoutTime(), [target](int value) {
        if (target) target->setText(std::to_string(value));
    }));
}

void FriendsPanel::stopCountDown() {
    // Clearing the handle afterwards makes a second call harmless, and callers need not know
    // whether a count-down is running.
    if (countDownHost_ && countDown_) countDownHost_->stopRoutine(countDown_);
    countDown_ = {};
}
