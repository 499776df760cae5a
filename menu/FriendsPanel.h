#pragma once

#include "net/Subscription.h"
#include "protocol/game/FriendMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
} // namespace platform
class RedDotNotifScript;

// The friends tab: the friend list, requests by invite code and friendly battles. Its popups (an
// incoming friend request, an incoming challenge, the wait for an outgoing challenge) are moved onto
// the scene's top canvas when the panel binds its parts, so they open while another tab is shown.
class FriendsPanel : public platform::Component {
public:
    static constexpr const char* RowLayout = "Screens/Menu/Friends/FriendRow";
    static constexpr const char* KeepTag = "DoNotDestroy";
    static constexpr const char* RequestSentText = "درخواست دوستی با موفقیت ارسال شد.";
    static constexpr const char* ChallengePrefix = "تانک ";
    static constexpr const char* ChallengeSuffix = " میخواهد با شما مبارزه دوستانه داشته باشد.";

    // Editor data: the rows' frame and challenge-button pictures by row kind.
    std::string avatarHolderOnline, avatarHolderOffline, avatarHolderPending;
    std::string requestBattleOnline, requestBattleOffline, requestBattlePending;

    platform::Ref<platform::GameObject> friendsListHolder; // parent of the rows
    platform::Ref<platform::InputField> friendCodeText;
    platform::Ref<RedDotNotifScript> friendsButtonRedDotNotif;
    platform::Ref<platform::GameObject> friendRequestPanel;
    platform::Ref<platform::Text> nicknameText;
    platform::Ref<platform::Image> badgeImage, avatarImage;
    platform::Ref<platform::GameObject> friendRequestedBattlePanel;
    platform::Ref<platform::Text> friendRequestedBattleText, friendRequestedBattleCountDownText;
    platform::Ref<platform::GameObject> requestFriendlyBattlePanel;
    platform::Ref<platform::Text> requestFriendlyBattleCountDownText;

    int friendIdForFriendlyBattle = 0;
    int friendIdForFriendRequest = 0;

    // The panel's network handlers live while the menu controller is enabled.
    void addNetworkListeners();
    void removeNetworkListeners();
    // Sends a friend request for the code in the add-friend field.
    void addNewFriend();
    // Writes a code into the add-friend field (the result screen's hand-over) and sends the request.
    void addNewFriend(const std::string& code);

    void resetFriendsList();
    void acceptFriendRequest(int friendId);
    void rejectFriendRequest(int friendId);
    // The friend-request popup's buttons, for `friendIdForFriendRequest`.
    void acceptFriendRequest();
    void rejectFriendRequest();
    void removeFriendClicked(int friendId);
    void blockFriendClicked(int friendId);
    void unBlockFriendClicked(int friendId);
    void requestForFriendlyBattleClicked(int friendId);
    void acceptFriendlyBattleClicked();
    void rejectFriendlyBattleClicked();

    // The listed friends in the list's order: incoming requests (online, then offline), then the others
    // online, then offline; each group in the server's order; a friend of no known status is left out.
    static std::vector<common::duneforge::Friend> orderFriends(const common::duneforge::GetPlayerFriendsRes& res);
    void setFriendsListInPanel(const common::duneforge::GetPlayerFriendsRes& res);
    void destroyFriendsList();

    // Network handlers.
    void NetworkService_OnGetPlayerFriendsDataReady(const common::duneforge::GetPlayerFriendsRes& res);
    void NetworkService_OnAddFriendDataReady(const common::duneforge::AddFriendRes& res);
    void NetworkService_OnAcceptFriendRequestDataReady(const common::duneforge::AcceptFriendRequestRes& res);
    void NetworkService_OnRemoveFriendDataReady(const common::duneforge::RemoveFriendRes& res);
    void NetworkService_OnBlockFriendDataReady(const common::duneforge::BlockFriendRes& res);
    void NetworkService_OnUnBlockFriendDataReady(const common::duneforge::UnBlockFriendRes& res);
    void NetworkService_OnFriendRequestAcceptedDataReady(const common::duneforge::FriendRequestAccepted& e);
    void NetworkService_OnFriendRequestRejectedDataReady(const common::duneforge::FriendRequestRejected& e);
    void NetworkService_OnFriendRequestReceivedDataReady(const common::duneforge::FriendRequestReceived& e);
    void NetworkService_OnRequestFriendlyBattleDataReady(const common::duneforge::RequestFriendlyBattleRes& res);
    void NetworkService_OnFriendlyBattleRequestReceivedDataReady(const common::duneforge::FriendlyBattleRequestReceived& e);
    void NetworkService_OnFriendlyBattleRequestRejected(const common::duneforge::FriendlyBattleRequestRejected& e);
    void NetworkService_OnRejectFriendlyBattleDataReady(const common::duneforge::RejectFriendlyBattleRes& res);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Finds the parts below the panel's root by name, binds the buttons and lifts the popups; once.
    void bindParts();
    void addRow(const common::duneforge::Friend& f,
                const std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>>& missed);
    void addBotRow(const std::string& name, int avatar, int level);
    // Runs the one count-down on `popup`, writing each value into `label`; a running one stops first.
    void startCountDown(platform::GameObject& popup, platform::Text* label);
    void stopCountDown();

    bool bound_ = false;
    Subscription listeners_;
    platform::Ref<platform::Component> countDownHost_;
    platform::RoutineHandle countDown_;
};
