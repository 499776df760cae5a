#pragma once

#include "data/GameDetailsRecords.h"
#include "net/Subscription.h"
#include "protocol/game/ShopMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>

namespace platform {
class GameObject;
class Image;
class Text;
} // namespace platform

// The avatars window: every configured avatar in a grid, a big picture of the one on show, and
// selecting an owned or free one or buying one.
class AvatarSelectionPanel : public platform::Component {
public:
    static constexpr const char* ItemLayout = "Screens/Menu/Profile/AvatarItem";
    static constexpr const char* LevelLockPrefix = " برس به سطح ";
    static constexpr const char* PricePrefix = " X ";
    static constexpr const char* CosmeticItemType = "Cosmetic";

    // Grid items: child 1 the clickable picture, child 2 the selected mark, child 3 the lock sign.
    platform::Ref<platform::GameObject> contentParent;
    platform::Ref<platform::Image> bigAvatarImage;
    platform::Ref<platform::GameObject> levelLocked, buyButton, buyButtonCoin, buyButtonGem;
    platform::Ref<platform::Text> levelLockedText, buyButtonText;
    // The avatar on show and its grid index.
    Avatar avatar;
    int currentIndex = 0;

    void SelectAvatar(int siblingId, platform::GameObject* selectedImage);
    void SetSelectedAvatar();
    void BuyAvatar();
    void NetworkService_OnBuyAvatarDataReady(const common::duneforge::BuyAvatarRes& res);

    // Whether the grid's avatar is locked: neither bought nor free, or above the player's level.
    static bool isLocked(const Avatar& avatar);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void bindParts();
    void buildGrid();
    platform::GameObject* item(int index) const;
    void hideMarks();
    void hideOffer();

    bool bound_ = false;
    Subscription purchases_;
    // The purchase asked for: its avatar and grid index; the reply marks this one.
    std::optional<std::pair<Avatar, int>> purchase_;
};
