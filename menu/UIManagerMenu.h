#pragma once

#include "menu/ArmoryPanel.h"
#include "net/ConnectionScreen.h"
#include "net/Subscription.h"
#include "screens/MenuHub.h"

#include "data/BotFriend.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/ShopRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioMixerGroup;
class Button;
class GameObject;
class Canvas;
class Image;
class InputField;
class ScrollView;
class Slider;
class Text;
class Toggle;
struct Sprite;
} // namespace platform

namespace common::duneforge {
class ClaimLeaderboardRewardRes;
class CheckAnyoneSubmittedInviteCodesRes;
class GetDailyRewardStatusRes;
class GetLostWeaponsCostRes;
class GetPlayerLeaderboardRewardsRes;
class GetSocialPrizeRes;
class IncreaseCoinOnWatchedAdRes;
class PurchaseRes;
class RoomStarted;
} // namespace common::duneforge

class EventManager;
class FriendsPanel;
class LeaderboardGiftPanel;
class MatchMakingPanel;
class MenuTutorialManager;
class ProfilePanel;
class RealtimeBattleButton;
class SettingsPanelBackScript;
class ShopPanel;
class UpgradeTimerScript;

// The menu scene's controller: the start-up of the menu (first requests, the two polls, the tab and
// popup handed over by the battle scene, the tutorial redirect), the shared panels every tab uses, the
// status bar and its count-up, the mode buttons, the XP-factor badge, the server's prizes, and the
// shop's purchase road. Its references are bound by the scene builder to the layout's nodes; any of
// them may be missing.
// Per scene: each new copy takes over `instance` when its scene starts.
class UIManagerMenu : public platform::Component, public ConnectionScreen, public MenuHub {
public:
    static platform::Ref<UIManagerMenu> instance;
    // The tutorial phase of every player above level 0.
    static constexpr int afterTutorialPhase = 3;
    // Both polls send, then wait this long.
    static constexpr double PollInterval = 10;
    // The social prizes come this long after the reply.
    static constexpr double SocialPrizeDelay = 2;
    static constexpr float ShopScrollDuration = 0.4f;
    // The purchase-failed panel's code when the server's reply carries no text.
    static constexpr int PurchaseNotVerifiedCode = 300;

    // Tabs (`menuTabsToggles` is indexed by MenuTab).
    std::array<platform::Ref<platform::Toggle>, 6> menuTabsToggles;
    platform::Ref<platform::Toggle> hourlyToggleInLeaderboard;
    platform::Ref<platform::Toggle> eventToggleInLeaderboard;
    platform::Ref<platform::Toggle> profileToggle;

    // Status bar and receive effects.
    platform::Ref<platform::Text> coinTextInStatusBar;
    platform::Ref<platform::Text> gemTextInStatusBar;
    platform::Ref<platform::Text> ticketTextInStatusBar;
    std::string receiveCoinAnimation = "Effects/ReceiveCoin";
    std::string receiveGemAnimation = "Effects/ReceiveGem";
    std::string receiveTicketAnimation = "Effects/ReceiveTicket";

    platform::Ref<platform::GameObject> connectionLostPanel;
    platform::Ref<platform::Canvas> canvasTop;
    platform::Ref<ArmoryPanel> armoryPanelScript;
    platform::Ref<platform::GameObject> blackPanelForTutorial;
    platform::Ref<platform::GameObject> loadingPanel;
    // Their text label is the first child of their first child.
    platform::Ref<platform::GameObject> successPanel;
    platform::Ref<platform::GameObject> failurePanel;
    platform::Ref<platform::GameObject> areYouSureToExitPanel;
    // Shown by the matchmaking panel when the player's shells are too few for a battle.
    platform::Ref<platform::GameObject> youDontHaveEnoughBulletsPanel;
    platform::Ref<platform::GameObject> notEnoughCoinPanel;
    platform::Ref<platform::GameObject> notEnoughGemPanel;
    platform::Ref<platform::GameObject> lostWeaponsCostPanel;
    platform::Ref<platform::Text> lostWeaponsCostText;
    platform::Ref<platform::GameObject> addFriendPanel;
    platform::Ref<platform::InputField> addFriendField;
    platform::Ref<platform::GameObject> turboModeBadge;
    platform::Ref<platform::GameObject> turboModeBadge2;

    // Mode buttons.
    platform::Ref<platform::Button> TwoVsTwoButton;
    platform::Ref<platform::GameObject> twoVsTwoLock;
    platform::Ref<platform::Text> twoVsTwoLevelNeededText;
    platform::Ref<platform::Text> twoVsTwoPlayerLevelText;
    platform::Ref<platform::GameObject> twoVsTwoPlayMarker;
    platform::Ref<RealtimeBattleButton> realtime1vs1Button;
    platform::Ref<RealtimeBattleButton> realtime2vs2Button;
    platform::Ref<platform::GameObject> oneVsOneCostPanel;
    platform::Ref<platform::GameObject> twoVstwoCostPanel;
    platform::Ref<platform::Text> oneVsOneTicketAmount;
    platform::Ref<platform::Text> twoVstwoTicketAmount;

    // XP factor.
    platform::Ref<UpgradeTimerScript> xpFactorRemainingTime;
    platform::Ref<platform::Text> xpFactorDescription;
    platform::Ref<platform::Image> xpFactorImage;
    std::string noXpFactorSprite = "UI/Menu/XpFactorNone";
    std::string xpFactorSprite1 = "UI/Menu/XpFactor1";
    std::string xpFactorSprite2 = "UI/Menu/XpFactor2";

    // Daily reward.
    platform::Ref<platform::GameObject> settingButton;
    platform::Ref<platform::GameObject> dailyRewardButton;
    platform::Ref<platform::GameObject> dailyRewardPanel;

    // Leaderboard prizes: the three pack sprites, largest first.
    platform::Ref<LeaderboardGiftPanel> leaderboardGiftPanel;
    std::vector<std::shared_ptr<platform::Sprite>> leaderboardCoinPacksSprite;
    std::shared_ptr<platform::Sprite> eventLeaderboardPrizeSprite;
    common::duneforge::LeaderboardType clickedLeaderboardPrizeType = common::duneforge::LeaderboardType::HOURLY;

    // Social prizes.
    platform::Ref<platform::GameObject> telegramPrizeHolder;
    platform::Ref<platform::GameObject> instagramPrizeHolder;
    platform::Ref<platform::GameObject> freeCoinTag;
    platform::Ref<platform::Image> socialMediaButton;
    std::string freeCoinSprite = "UI/Menu/FreeCoin";
    std::string socialMediaSprite = "UI/Menu/SocialMedia";
    platform::Ref<platform::GameObject> appIsNotInstalledPanel;

    // The settings drop-down of the top bar and its volume sliders.
    bool dropdownPanelDown = false;
    platform::Ref<platform::Button> openDropdownButton;
    // The touch area behind the drop-down; it takes touches exactly while the drop-down is down.
    platform::Ref<SettingsPanelBackScript> settingsPanelBackScript;
    platform::Ref<platform::Text> musicText;
    platform::Ref<platform::Slider> musicSlider;
    platform::AudioMixerGroup* musicMixer = nullptr; // the music group when null
    platform::Ref<platform::Text> sfxText;
    platform::Ref<platform::Slider> sfxSlider;
    platform::AudioMixerGroup* sfxMixer = nullptr; // the effects group when null

    // Shop and reward panels.
    platform::Ref<ShopPanel> shopPanel;
    platform::Ref<ShopPanel> shopPanelSecondGroup;
    platform::Ref<ShopPanel> shopPanelThirdGroup;
    platform::Ref<platform::GameObject> purchaseLoadingPanel;
    platform::Ref<platform::GameObject> purchaseSucceededPanel;
    platform::Ref<platform::GameObject> purchaseFailedPanel;
    platform::Ref<platform::GameObject> loadingVideoPanel;

    // Components of other tabs, found in the scene.
    platform::Ref<MatchMakingPanel> matchMakingPanel;
    platform::Ref<EventManager> eventManager;
    platform::Ref<FriendsPanel> friendsPanel;
    platform::Ref<ProfilePanel> profilePanel;
    platform::Ref<MenuTutorialManager> menuTutorialManager;

    // Refreshes the entry costs and the battle-mode buttons from the configuration and the level.
    void setModesButtonState();
    int modesRefreshCount() const { return modesRefreshCount_; }
    // A mode button: the matchmaking panel starts a search for that mode.
    void modeClicked(int mode);
    // A realtime button (mode 5 or 6): with the mode's tickets the search starts, else the
    // not-enough-tickets panel shows.
    void startRealtimeBattle(int mode);

    void showConnectionLostPanel(bool show) override;
    platform::Transform* topCanvas() override;
    void refreshAfterInitialData() override;

    // Shared panels.
    void showOrHideLoading(bool show) override;
    void showSuccessOrFailurePanel(bool success, const std::string& message) override;
    void OkInPurchaseSuccededPanel() override;
    void showOrHideNotEnoughCoins(bool show) override;
    void showOrHideNotEnoughGems(bool show) override;
    void showPurchaseSucceedPanel(int coins, int gems, int tickets, float xpFactor, int xpFactorDuration,
                                  const std::optional<std::map<int, int>>& weapons, const std::string& message) override;
    void refreshArmoryShells() override;
    void showNotEnoughTicketPanel() override;
    void showNotEnoughBulletsPanel() override;
    bool isMatchMakingPanelShown() const override;
    // The other player's profile popup, from a leaderboard row.
    void showOtherProfilePanel(const common::duneforge::GetProfileRes& profile) override;
    platform::GameObject* loadingVideoCover() override { return loadingVideoPanel.get(); }
    void setClickedLeaderboardPrizeType(common::duneforge::LeaderboardType type) override { clickedLeaderboardPrizeType = type; }
    void showPurchaseFailedPanel(int errorCode, const std::string& message);
    bool isDropdownPanelDown() const override { return dropdownPanelDown; }
    void pressOpenDropdownButton() override;
    void showAreYouSureToExitPanel() override;

    // The one-second count-down; stopCountDown ignores a handle that is no longer running.
    platform::RoutineHandle countDown(int endValue, std::function<void(int)> onEachSecond);
    void stopCountDown(platform::RoutineHandle handle);
    void setXpFactor();
    void setSettingAndDailyRewardButton() override;
    void exitGameClicked();
    // The drop-down button: flips whether the drop-down is down.
    void dropdownClicked();
    // Slider handlers: the label shows the value, the mixer's "Volume" takes it.
    void setMusicVolume();
    void setSfxVolume();
    // The sliders and their labels show the mixers' levels as they are (the switches set them too).
    void showVolumeSliders();

    // Social buttons.
    void telegramClicked();
    void instagramClicked();
    void setSocialPrizeMarkers();

    // Shop.
    ShopPanel* getShopPanelByGroup() const;
    void OpenShop(bool openOrClose);
    void setShopPanelScrollValueOnTop();
    void setShopPanelScrollValueOnCoin();
    void setShopPanelScrollValueOnGem();
    void purchase(const common::duneforge::DuneforgeShopItem& shopItem) override;
    DailyMissionShopParts* dailyMissionShopParts() override;
    void watchVideoToGetCoinClicked();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void openHandedOverTab();
    void showHandedOverPopup();
    void tutorialRedirect();
    void requestRegisterAtLevel();
    void setTurboBadges();
    void sendLoadingTimeOnce();
    platform::Routine poll(std::function<void()> send);
    platform::Routine countUp(platform::Ref<platform::Text> label, std::function<long long()> target);
    platform::Routine claimSocialPrize(common::duneforge::SocialType type);
    platform::Routine giveSocialPrize(int coins, std::string itemId);
    void scrollShopTo(float horizontal, float vertical);

    void onDailyRewardStatus(const common::duneforge::GetDailyRewardStatusRes& res);
    void onLeaderboardRewards(const common::duneforge::GetPlayerLeaderboardRewardsRes& res);
    void onClaimLeaderboardReward(const common::duneforge::ClaimLeaderboardRewardRes& res);
    void onSocialPrize(const common::duneforge::GetSocialPrizeRes& res);
    void onIncreaseCoinOnWatchedAd(const common::duneforge::IncreaseCoinOnWatchedAdRes& res);
    void onInviteCodes(const common::duneforge::CheckAnyoneSubmittedInviteCodesRes& res);
    void onPurchase(const common::duneforge::PurchaseRes& res);
    void onLostWeaponsCost(const common::duneforge::GetLostWeaponsCostRes& res);
    void onRoomStarted(const common::duneforge::RoomStarted& started);

    Subscription network_;
    int modesRefreshCount_ = 0;
    // Prize boxes already built, by (type, rank), so a poll neither stacks them nor asks twice.
    std::vector<std::pair<common::duneforge::LeaderboardType, int>> shownPrizeBoxes_;
    // Whether the daily-reward panel was opened for the reward that is ready now.
    bool dailyRewardPanelOpened_ = false;
    // The XP factor record the badge counts down, and its end.
    std::optional<common::duneforge::XpFactor> countedXpFactor_;
    platform::DateTime xpFactorEnd_;
};
