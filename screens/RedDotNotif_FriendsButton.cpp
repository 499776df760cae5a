/*
 * Polls the server through the dot's own check loop: each check sends a request and returns the
 * result of the last reply. Replies arrive separately through the subscription, where they update
 * the label, the stored result and the image.
 */
#include "screens/RedDotNotif_FriendsButton.h"

#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"

#include "data/GameResourcesHolder.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

using namespace common::duneforge;

RedDotNotif_FriendsButton::RedDotNotif_FriendsButton(RedDotNotifScript& script) : redDotNotifScript(&script) {
    if (platform::Transform* first = script.transform().getChild(0)) {
        textFieldObject = &first->gameObject();
        textField = first->gameObject().getComponentInChildren<platform::Text>(true);
    }
    sendRequest();
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service())
        friendsList_ = service->OnGetPlayerFriendsDataReady.listen(this, &RedDotNotif_FriendsButton::OnGetPlayerFriendsDataReady);
    const float rate = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.getFriendsRate
                                                     : GameDetails{}.getFriendsRate;
    // Overrides the script's own loopRate. A configured 0 becomes 1 second, while 5 stays 5.
    script.loopRate = rate > 0 ? rate : MinimumRate;
}

bool RedDotNotif_FriendsButton::showOrHideRedDotNotif() {
    // The reply comes later, so this returns what an earlier one left, and false before the first.
    sendRequest();
    return show;
}

// Ends the subscription, whose callback points at this object.
void RedDotNotif_FriendsButton::onRedDotDestroy() { friendsList_.reset(); }

void RedDotNotif_FriendsButton::sendRequest() {
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) service->SendGetPlayerFriends();
}

void RedDotNotif_FriendsButton::OnGetPlayerFriendsDataReady(const GetPlayerFriendsRes& res) {
    long long online = 0, requests = 0, missed = 0;
    if (res.Friends)
        for (const auto& f : *res.Friends) {
            if (!f) continue;
            // An accepted friend who is offline adds nothing.
            if (f->State == FriendshipState::ACCEPTED && f->Status == PlayerFriendStatus::ONLINE) ++online;
            if (f->State == FriendshipState::REQUESTED) ++requests;
        }
    // Sums the counts, not the entries: two friends with 2 and 3 missed battles add 5.
    if (res.MissedFriendlyBattleRequestsCount)
        for (const auto& entry : *res.MissedFriendlyBattleRequestsCount) missed += entry.second;
    const long long total = online + requests + missed;
    if (textFieldObject) textFieldObject->setActive(total != 0);
    // With 2 online, 1 request and 3 missed the label reads 6; 99 is still written out and 100
    // becomes "+99". At 0 the label is hidden, so its old text can stay.
    if (textField && total != 0) textField->setText(total >= ManyFrom ? ManyText : std::to_string(total));
    show = online > 0 || requests > 0 || missed > 0;
    // Updates the image at once, without waiting for the next check.
    if (redDotNotifScript) redDotNotifScript->setRedImageEnabled(show);
}
