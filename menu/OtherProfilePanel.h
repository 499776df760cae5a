#pragma once

#include "net/Subscription.h"
#include "protocol/game/FriendMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class GameObject;
class Image;
class Text;
} // namespace platform

// Another player's public profile (opened from the leaderboards): name, avatar, level and badge,
// wins and losses, the player's tank and a friend-request button.
class OtherProfilePanel : public platform::Component {
public:
    static constexpr const char* TankTemplateFolder = "TankPrefab/";
    // The render layer of the profile's tank camera.
    static constexpr int TankLayer = 16;

    platform::Ref<platform::Text> usernameText, levelText, winCountText, loseCountText;
    platform::Ref<platform::Image> avatarImage, badgeImage, winBarImage;
    platform::Ref<platform::GameObject> tankHolder, createdTank, addFriendBtn;
    std::string currentPlayerInviteCode;

    void ShowProfilePanel(const std::string& playerInviteCode, const std::string& username, int avatar, int level,
                          int winCount, int loseCount, int tankId, int tankSkin);
    void SendFriendRequest();
    void NetworkService_OnAddFriendDataReady(const common::duneforge::AddFriendRes& res);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void bindParts();

    bool bound_ = false;
    Subscription addFriend_;
};
