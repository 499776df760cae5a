/*
 * Shows the friends list and handles adding, accepting, rejecting, removing and blocking friends,
 * along with the popup for an incoming friend request. The list is not edited in place: actions
 * and their replies ask the server for it again, and the answer rebuilds the rows. Stored bot
 * friends are added after the real ones. Network events are subscribed separately from the tab's
 * opening and closing, so addNetworkListeners() has to run before a requested list can be drawn.
 */
#include "menu/FriendsPanel.h"

#include "menu/CoveredRequest.h"
#include "menu/MenuWindows.h"
#include "screens/AvatarPictures.h"
#include "screens/PanelParts.h"
#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"

#include "data/BotFriend.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiLayout.h"

using namespace common::duneforge;
using platform::GameObject;

namespace {

// Row parts by child index.
constexpr int AvatarGroupChild = 0, NameChild = 1, LevelChild = 2, ChallengeChild = 3, ExtraChild = 4,
              AcceptChild = 5, RejectChild = 6;

// Gives null for an index the row doesn't have; the helpers below pass that on, so a row without
// some part is filled as far as possible.
GameObject* childOf(GameObject& row, int index) {
    platform::Transform* t = row.transform().getChild(index);
    return t ? &t->gameObject() : nullptr;
}

// Null means that either the child or the component on it is missing.
template <class T>
T* partOf(GameObject& row, int index) {
    GameObject* o = childOf(row, index);
    return o ? o->getComponent<T>() : nullptr;
}

void setText(GameObject& row, int index, const std::string& text) {
    if (auto* t = partOf<platform::Text>(row, index)) t->setText(text);
}

void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// Analytics event names take no ":" (their separator) and no control characters from typed text.
std::string eventSafe(const std::string& text) {
    std::string out;
    // Reading the bytes as unsigned keeps UTF-8 letters, whose bytes are 0x80 and above; as signed
    // values they could fall below 0x20 and be dropped. For example, "a:b" followed by a newline
    // becomes "ab".
    for (unsigned char c : text)
        if (c != ':' && c >= 0x20 && c != 0x7f) out.push_back(static_cast<char>(c));
    return out;
}

// Can be null, so callers test it before they report.
GameAnalyticsScript* analytics() { return GameAnalyticsScript::instance.get(); }

} // namespace

void FriendsPanel::awake() { bindParts(); }

// Pauses the friends button's red dot while the tab is open, and asks for a fresh list each time
// it opens.
void FriendsPanel::onEnable() {
    bindParts();
    // The dot lies outside this panel, so it is searched for by type once and then kept.
    if (!friendsButtonRedDotNotif)
        for (RedDotNotifScript* dot : platform::findObjectsOfType<RedDotNotifScript>(true))
            if (dot->type == RedDotNotifType::FRIENDS_BUTTON) friendsButtonRedDotNotif = dot;
    if (friendsButtonRedDotNotif) friendsButtonRedDotNotif->pauseCheck = true;
    resetFriendsList();
}

// Lets the red dot check again and tells the server that the missed battle requests have been
// seen, so closing the tab is what marks them.
void FriendsPanel::onDisable() {
    if (friendsButtonRedDotNotif) friendsButtonRedDotNotif->pauseCheck = false;
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) service->SendFriendlyBattleMissedRequestsSeen();
}

// The subscriptions last until removeNetworkListeners(), whatever the tab's state, so a friend
// request can open its popup while another tab is shown. The parts are bound here because events
// may arrive before awake() has run.
void FriendsPanel::addNetworkListeners() {
    bindParts();
    Holmgate::NewNetworkService* s = ScreenNetwork::service();
    if (!s) return;
    using P = FriendsPanel;
    // Drops the earlier subscriptions first, so a repeated call doesn't make each handler run
    // twice.
    listeners_.reset();
    listeners_ += s->OnGetPlayerFriendsDataReady.listen(this, &P::NetworkService_OnGetPlayerFriendsDataReady);
    listeners_ += s->OnAddFriendDataReady.listen(this, &P::NetworkService_OnAddFriendDataReady);
    listeners_ += s->OnAcceptFriendRequestDataReady.listen(this, &P::NetworkService_OnAcceptFriendRequestDataReady);
    listeners_ += s->OnRemoveFriendDataReady.listen(this, &P::NetworkService_OnRemoveFriendDataReady);
    listeners_ += s->OnBlockFriendDataReady.listen(this, &P::NetworkService_OnBlockFriendDataReady);
    listeners_ += s->OnUnBlockFriendDataReady.listen(this, &P::NetworkService_OnUnBlockFriendDataReady);
    listeners_ += s->OnFriendRequestAcceptedDataReady.listen(this, &P::NetworkService_OnFriendRequestAcceptedDataReady);
    listeners_ += s->OnFriendRequestRejectedDataReady.listen(this, &P::NetworkService_OnFriendRequestRejectedDataReady);
    listeners_ += s->OnFriendRequestReceivedDataReady.listen(this, &P::NetworkService_OnFriendRequestReceivedDataReady);
    listeners_ += s->OnRequestFriendlyBattleDataReady.listen(this, &P::NetworkService_OnRequestFriendlyBattleDataReady);
    listeners_ += s->OnFriendlyBattleRequestReceivedDataReady.listen(
        this, &P::NetworkService_OnFriendlyBattleRequestReceivedDataReady);
    listeners_ += s->OnFriendlyBattleRequestRejected.listen(this, &P::NetworkService_OnFriendlyBattleRequestRejected);
    listeners_ += s->OnRejectFriendlyBattleDataReady.listen(this, &P::NetworkService_OnRejectFriendlyBattleDataReady);
}

void FriendsPanel::removeNetworkListeners() { listeners_.reset(); }

// Reached from several entry points, any of which may come first. bound_ lets the work happen
// once; a second pass would lift the popups and bind their buttons again.
void FriendsPanel::bindParts() {
    if (bound_) return;
    bound_ = true;
    GameObject& root = gameObject();
    friendsListHolder = PanelParts::node(root, "List/Viewport/Content");
    friendCodeText = PanelParts::input(root, "AddFriend/CodeInput");

    auto image = [](GameObject& r, std::string_view path) -> platform::Image* {
        GameObject* o = PanelParts::node(r, path);
        return o ? o->getComponent<platform::Image>() : nullptr;
    };
    friendRequestPanel = PanelParts::node(root, "FriendRequestPanel");
    friendRequestedBattlePanel = PanelParts::node(root, "FriendRequestedBattlePanel");
    requestFriendlyBattlePanel = PanelParts::node(root, "RequestFriendlyBattlePanel");
    // Parts of a popup are looked up inside it, and stay null when the popup itself is missing.
    if (friendRequestPanel) {
        nicknameText = PanelParts::text(*friendRequestPanel, "Box/Name");
        badgeImage = image(*friendRequestPanel, "Box/Badge");
        avatarImage = image(*friendRequestPanel, "Box/AvatarFrame/Avatar");
    }
    if (friendRequestedBattlePanel) {
        friendRequestedBattleText = PanelParts::text(*friendRequestedBattlePanel, "Box/Message");
        friendRequestedBattleCountDownText = PanelParts::text(*friendRequestedBattlePanel, "Box/CountDown");
    }
    if (requestFriendlyBattlePanel)
        requestFriendlyBattleCountDownText = PanelParts::text(*requestFriendlyBattlePanel, "Box/CountDown");

    // The popup buttons carry no friend id, so the friend request actions use the overloads
    // without arguments, which take the id stored when the request arrived.
    platform::UiActionTable& actions = platform::UiActionTable::of(root);
    actions.bind("addNewFriend", [this] { addNewFriend(); });
    actions.bind("acceptFriendRequest", [this] { acceptFriendRequest(); });
    actions.bind("rejectFriendRequest", [this] { rejectFriendRequest(); });
    actions.bind("acceptFriendlyBattleClicked", [this] { acceptFriendlyBattleClicked(); });
    actions.bind("rejectFriendlyBattleClicked", [this] { rejectFriendlyBattleClicked(); });

    // The popups open over whichever tab is shown, and their buttons keep reaching this panel's operations.
    for (GameObject* popup : {friendRequestPanel.get(), friendRequestedBattlePanel.get(), requestFriendlyBattlePanel.get()}) {
        if (!popup) continue;
        MenuWindows::bindClose(*popup);
        MenuWindows::liftToTop(*popup, root);
        // Each popup has an action table of its own. Its entries run the entry of the same name in
        // the panel's table, so a name listed here must also be bound above.
        platform::UiActionTable& popupActions = platform::UiActionTable::of(*popup);
        for (const char* name : {"acceptFriendRequest", "rejectFriendRequest", "acceptFriendlyBattleClicked",
                                 "rejectFriendlyBattleClicked"})
            popupActions.bind(name, [panel = platform::Ref<FriendsPanel>(this), n = std::string(name)] {
                if (panel) platform::UiActionTable::of(panel->gameObject()).run(n, {});
            });
    }
}

// Only sends the request. The rows change when NetworkService_OnGetPlayerFriendsDataReady()
// receives the answer, which also takes the loading cover off.
void FriendsPanel::resetFriendsList() {
    CoveredRequest::send([](Holmgate::NewNetworkService& s) { s.SendGetPlayerFriends(); });
}

// Puts the code into the input field because the overload without arguments reads it from there.
void FriendsPanel::addNewFriend(const std::string& code) {
    bindParts();
    if (friendCodeText) friendCodeText->setText(code);
    addNewFriend();
}

void FriendsPanel::addNewFriend() {
    const std::string code = friendCodeText ? friendCodeText->text() : std::string();
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // The comparison is exact: a player whose code is "AB12" doesn't send "AB12", but "ab12" goes
    // to the server.
    const bool own = props && props->player->inviteCode && *props->player->inviteCode == code;
    if (!own) {
        if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendAddFriend(code);
        if (auto* a = analytics()) a->designEvent("Other:Friend_Req_Sent:Code");
        resetFriendsList();
    }
    // Recorded for the player's own code as well, unlike the event above. The typed text goes
    // through eventSafe() since it becomes part of the event name.
    if (auto* a = analytics()) a->customEvent("FriendRequest_id:" + eventSafe(code));
}

// Sends without refreshing; the accept reply handler asks for the list again.
void FriendsPanel::acceptFriendRequest(int friendId) {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendAcceptFriendRequest(friendId);
}

// Sends without refreshing, so both the popup and the row's button call resetFriendsList()
// themselves afterwards.
void FriendsPanel::rejectFriendRequest(int friendId) {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendRejectFriendRequest(friendId);
}

// The popup's accept button: it answers the request whose sender was stored in
// friendIdForFriendRequest, then closes the popup.
void FriendsPanel::acceptFriendRequest() {
    acceptFriendRequest(friendIdForFriendRequest);
    if (auto* a = analytics()) a->sendButtonsClickData("FriendRequest_Accept");
    if (friendRequestPanel) friendRequestPanel->setActive(false);
}

void FriendsPanel::rejectFriendRequest() {
    rejectFriendRequest(friendIdForFriendRequest);
    resetFriendsList();
    if (auto* a = analytics()) a->sendButtonsClickData("FriendRequest_Rejected");
    if (friendRequestPanel) friendRequestPanel->setActive(false);
}

// The list is refreshed when the reply arrives, not here.
void FriendsPanel::removeFriendClicked(int friendId) {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendRemoveFriend(friendId);
}

// Asks for the list right away, and the reply handler asks again.
void FriendsPanel::blockFriendClicked(int friendId) {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendBlockFriend(friendId);
    resetFriendsList();
}

void FriendsPanel::unBlockFriendClicked(int friendId) {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendUnBlockFriend(friendId);
    resetFriendsList();
}

// Builds the display order in four passes: received requests before everyone else, and online
// before offline within each part. Accepted A offline, requested B offline, accepted C online and
// requested D online come out as D, B, C, A. Friends in the same group keep the server's order.
std::vector<Friend> FriendsPanel::orderFriends(const GetPlayerFriendsRes& res) {
    std::vector<Friend> out;
    if (!res.Friends) return out;
    auto group = [&](bool requested, PlayerFriendStatus status) {
        // Null entries are skipped. Pending, accepted and blocked friends all fall under requested
        // == false and are not sorted among themselves.
        for (const auto& f : *res.Friends)
            if (f && (f->State == FriendshipState::REQUESTED) == requested && f->Status == status) out.push_back(*f);
    };
    group(true, PlayerFriendStatus::ONLINE);
    group(true, PlayerFriendStatus::OFFLINE);
    group(false, PlayerFriendStatus::ONLINE);
    group(false, PlayerFriendStatus::OFFLINE);
    return out;
}

// Children tagged with KeepTag belong to the layout and survive. The forward walk by index counts
// on destroy() leaving the holder's children in place until the loop is over.
void FriendsPanel::destroyFriendsList() {
    if (!friendsListHolder) return;
    platform::Transform& holder = friendsListHolder->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        GameObject& row = holder.getChild(i)->gameObject();
        if (!row.compareTag(KeepTag)) platform::destroy(&row);
    }
}

// Rebuilds the list from nothing, so calling it again doesn't double the rows. The order of the
// calls is the order on screen, with bots last.
void FriendsPanel::setFriendsListInPanel(const GetPlayerFriendsRes& res) {
    bindParts();
    destroyFriendsList();
    for (const Friend& f : orderFriends(res)) addRow(f, res.MissedFriendlyBattleRequestsCount);
    for (const BotFriend& bot : DataPersistanceUtility::loadDataFromPlayerPrefs<std::vector<BotFriend>>(StorageKeys::botFriends))
        addBotRow(bot.Username, bot.Avatar, bot.Level);
}

// Fills one row according to the friendship state. The missed map goes from a friend's player id
// to the number of battle requests missed from that friend, and may be absent.
void FriendsPanel::addRow(const Friend& f, const std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>>& missed) {
    if (!friendsListHolder) return;
    GameObject* row = platform::UiLayout::load(RowLayout, &friendsListHolder->transform());
    if (!row) return;
    GameObject* group = childOf(*row, AvatarGroupChild);
    auto* frame = group ? group->getComponent<platform::Image>() : nullptr;
    if (auto* picture = group ? PanelParts::node(*group, "Picture") : nullptr)
        if (auto* image = picture->getComponent<platform::Image>()) AvatarPictures::show(*image, f.Avatar);
    GameObject* badge = group ? PanelParts::node(*group, "MissedBadge") : nullptr;
    // Starts hidden; only an accepted friend with missed requests switches it on again.
    setActive(badge, false);
    setText(*row, NameChild, f.Username.value_or(""));
    auto* challenge = partOf<platform::Button>(*row, ChallengeChild);
    auto* challengeImage = partOf<platform::Image>(*row, ChallengeChild);
    // An empty picture name leaves the layout's own picture in place.
    auto look = [&](const std::string& framePicture, const std::string& challengePicture) {
        if (frame && !framePicture.empty()) frame->setSprite(framePicture);
        if (challengeImage && !challengePicture.empty()) challengeImage->setSprite(challengePicture);
    };
    const bool online = f.Status == PlayerFriendStatus::ONLINE;
    platform::Ref<FriendsPanel> panel(this);
    // The id is copied out because the click handlers outlive the friend record passed in.
    const int id = f.PlayerID;
    switch (f.State) {
    case FriendshipState::REQUESTED:
        // Someone who asked for friendship can't be challenged yet, so the accept and reject
        // buttons take the place of the challenge button.
        setActive(childOf(*row, ChallengeChild), false);
        setActive(childOf(*row, AcceptChild), true);
        setActive(childOf(*row, RejectChild), true);
        // These buttons are shown by child index but wired by name, so the row layout has to keep
        // both in agreement.
        PanelParts::onClick(*row, "AcceptButton", [panel, id] {
            if (!panel) return;
            panel->acceptFriendRequest(id);
            panel->resetFriendsList();
        });
        PanelParts::onClick(*row, "RejectButton", [panel, id] {
            if (!panel) return;
            panel->rejectFriendRequest(id);
            panel->resetFriendsList();
        });
        look(avatarHolderPending, requestBattlePending);
        break;
    case FriendshipState::ACCEPTED: {
        look(online ? avatarHolderOnline : avatarHolderOffline, online ? requestBattleOnline : requestBattleOffline);
        // Only a friend who is online can be challenged.
        if (challenge) challenge->setInteractable(online);
        auto count = missed ? missed->find(id) : nullptr;
        // A missing entry and a count of 0 both hide the badge. With a map of 7 to 3, friend 7
        // gets a badge reading 3 and friend 8 gets none.
        const bool show = count && *count > 0;
        setActive(badge, show);
        if (show && badge)
            if (auto* label = badge->getComponentInChildren<platform::Text>(true)) label->setText(std::to_string(*count));
        break;
    }
    case FriendshipState::PENDING:
        look(avatarHolderPending, requestBattlePending);
        // The invitation is still unanswered, so the button is visible but can't be pressed.
        if (challenge) challenge->setInteractable(false);
        break;
    case FriendshipState::BLOCKED:
        look(avatarHolderOffline, requestBattleOffline);
        break;
    }
    setText(*row, LevelChild, std::to_string(f.Level));
    if (challenge)
        challenge->onClick.addListener([panel, id] {
            if (panel) panel->requestForFriendlyBattleClicked(id);
        });
    setActive(childOf(*row, ExtraChild), false);
}

// Bots have no player id here, so the row gets no click handler. It wears the pending pictures and
// a disabled challenge button, like a friend who hasn't answered yet.
void FriendsPanel::addBotRow(const std::string& name, int avatar, int level) {
    if (!friendsListHolder) return;
    GameObject* row = platform::UiLayout::load(RowLayout, &friendsListHolder->transform());
    if (!row) return;
    if (GameObject* group = childOf(*row, AvatarGroupChild)) {
        if (auto* frame = group->getComponent<platform::Image>(); frame && !avatarHolderPending.empty())
            frame->setSprite(avatarHolderPending);
        if (auto* picture = PanelParts::node(*group, "Picture"))
            if (auto* image = picture->getComponent<platform::Image>()) AvatarPictures::show(*image, avatar);
        setActive(PanelParts::node(*group, "MissedBadge"), false);
    }
    setText(*row, NameChild, name);
    if (auto* image = partOf<platform::Image>(*row, ChallengeChild); image && !requestBattlePending.empty())
        image->setSprite(requestBattlePending);
    if (auto* challenge = partOf<platform::Button>(*row, ChallengeChild)) challenge->setInteractable(false);
    setText(*row, LevelChild, std::to_string(level));
    setActive(childOf(*row, ExtraChild), false);
}

// Ends the exchange begun by resetFriendsList(): the cover comes off and the rows are rebuilt.
void FriendsPanel::NetworkService_OnGetPlayerFriendsDataReady(const GetPlayerFriendsRes& res) {
    CoveredRequest::showLoading(false);
    setFriendsListInPanel(res);
}

// Success shows a fixed text, while failure shows the server's error, or an empty message if it
// sent none.
void FriendsPanel::NetworkService_OnAddFriendDataReady(const AddFriendRes& res) {
    CoveredRequest::showResult(res.Result, res.Result ? std::string(RequestSentText) : res.Error.value_or(""));
}

// This reply and the four below carry nothing that is read here; each just leads to a new list
// from the server.
void FriendsPanel::NetworkService_OnAcceptFriendRequestDataReady(const AcceptFriendRequestRes&) { resetFriendsList(); }
void FriendsPanel::NetworkService_OnRemoveFriendDataReady(const RemoveFriendRes&) { resetFriendsList(); }
void FriendsPanel::NetworkService_OnBlockFriendDataReady(const BlockFriendRes&) { resetFriendsList(); }
void FriendsPanel::NetworkService_OnUnBlockFriendDataReady(const UnBlockFriendRes&) { resetFriendsList(); }
void FriendsPanel::NetworkService_OnFriendRequestAcceptedDataReady(const FriendRequestAccepted&) { resetFriendsList(); }
void FriendsPanel::NetworkService_OnFriendRequestRejectedDataReady(const FriendRequestRejected&) {
    CoveredRequest::showLoading(false);
}

// Stores the sender's id for the popup's accept and reject buttons, then opens the popup and fills
// in the name, badge and avatar.
void FriendsPanel::NetworkService_OnFriendRequestReceivedDataReady(const FriendRequestReceived& e) {
    friendIdForFriendRequest = e.PlayerID;
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // An id of 0 or the player's own id opens no popup.
    if (e.PlayerID == 0 || (props && e.PlayerID == props->player->id)) return;
    if (friendRequestPanel) friendRequestPanel->setActive(true);
    if (nicknameText) nicknameText->setText(e.Username.value_or(""));
    // The badge is chosen by the sender's level and needs the loaded game resources; without them
    // the picture stays as it was.
    if (badgeImage && GameResourcesHolder::instance) badgeImage->setSprite(GameResourcesHolder::instance->getBadge(e.Level));
    if (avatarImage) AvatarPictures::show(*avatarImage, e.Avatar);
}
