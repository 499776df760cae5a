#pragma once

#include "battle/GameResult.h"
#include "battle/GameplayHud.h"
#include "net/Subscription.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/RoomRecords.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class InputField;
class Text;
} // namespace platform

class MatchMakingPanel;
class RewardFlyOut;

// The result screen of a battle: the outcome, the buttons that fit it, the XP and coin count-ups, the
// level-up chest, and every way on from here (menu, new game, rematch, more reward by video, friend
// request, the event leaderboard, the garage or armory, a new user name). It decides nothing: the
// server's GameIsOver carries the result and the rewards, which the battle has credited already.
// The layout's root carries the component; it finds its nodes by name when it wakes.
class MatchResultPanel : public platform::Component {
public:
    static constexpr const char* layoutPath = "Screens/MatchResultPanel";

    // Timings of the screen.
    static constexpr float CountUpDelay = 2.5f;
    static constexpr float XpBarDuration = 0.8f;
    static constexpr float CountUpDuration = 1.0f;
    static constexpr float WinningCoinsWait = 1.5f;
    static constexpr float LossHintDelay = 6.0f;
    static constexpr float PromptsDelay = 2.5f;
    static constexpr float ItemsStartDelay = 0.4f;
    static constexpr float ItemInterval = 0.4f;
    static constexpr float ItemMoveDuration = 0.4f;
    static constexpr float RewardsButtonDelay = 0.5f;
    // The loss hints stop once the player passes this level.
    static constexpr int HintLevelCap = 9;
    // The third hint: the chance of any hint, then of the armory's rather than the garage's.
    static constexpr float HintChance = 30;
    static constexpr float ArmoryHintChance = 50;
    static constexpr int FewShells = 25;
    static constexpr int LowUpgradesSum = 20;
    // The level below which the chest asks to be tapped.
    static constexpr int TapHintLevel = 3;

    static constexpr const char* invalidUsernameText = "نام کاربری نامعتبر است.";

    // --- outcome ---
    platform::Ref<platform::GameObject> victoryPanel, drawPanel, defeatPanel, wellDonePanel;
    platform::Ref<platform::Animator> animator;
    // --- buttons ---
    platform::Ref<platform::Button> menuButton, newGameButton, againButton, revengeButton, continueTutorialButton,
        watchAdButton, leaderboardButton, addFriendButton;
    // --- XP and coins ---
    platform::Ref<platform::GameObject> xpBarPanel, recievedXpsPanel, xpFactor1Holder, xpFactor2Holder;
    platform::Ref<platform::GameObject> receiveCoinAnimation;
    platform::Ref<platform::Image> xpFillImage, badgeImage, levelupBadge;
    platform::Ref<platform::Text> playerLevelText, currentXpText, nextLevelXpText, inGameXpText, winXpText,
        currentCoinsText, winCoinsText, xpFactor1, xpFactor2;
    // --- event rank and hints ---
    platform::Ref<platform::GameObject> leaderboardRankPanel, mechanicManPanel, armoryManPanel;
    // --- panels of the follow-ups ---
    platform::Ref<platform::GameObject> loadingPanel, enemyLeftPanel, enemyRequestedForReplayPanel,
        youDontHaveEnoughBulletsPanel, notEnoughTicketsPanel, changeUsernamePanel, successPanel, failurePanel,
        ratePanel, loadingAdPanel;
    platform::Ref<platform::InputField> usernameInput;
    // --- the level-up chest ---
    platform::Ref<platform::GameObject> lootboxPanel, lootbox, tapOnLootboxText, lootboxLoading, getRewardsBtn,
        rewardedShellsPanel, rewardedShellsPanelForChildrenPositions;
    platform::Ref<platform::Animator> lootboxAnimator;
    platform::Ref<platform::GameObject> shellCountPrefab, coinCountPrefab, gemCountPrefab, ticketCountPrefab;
    platform::Ref<RewardFlyOut> flyOut;
    // --- sounds ---
    std::shared_ptr<platform::AudioClip> levelupLootboxAppearClip, levelupLootboxOpeningClip,
        levelupLootboxItemGrabClip;
    platform::Ref<platform::AudioSource> sfxSource;

    // --- state ---
    int winCoins = 0;
    std::optional<common::duneforge::Lootbox> onLevelupLootbox;
    bool canIWathAdInThisMode = false;
    bool lootboxIsClicked = false;
    int playerNewLevel = 0;
    int enemyId = 0;
    bool canWatchAdToGetTicket = false;

    // The panel of the open battle scene (active or not); null when it has none.
    static MatchResultPanel* inScene();
    // Shows the screen and fills it with the battle's figures.
    void open(const GameplayHud::ResultPanelData& data);

    // --- the outcome, buttons and count-ups ---
    void setPanel(GameResult result, int winCoins, int currentCoins, int inGameXp, int winXp, int currentXp,
                  int nextLevelXp, int nextOfNextLevelXp, int eachTeamPlayerCount, common::duneforge::GameMode mode,
                  bool isTutorial, const common::duneforge::GameplayEventData& currentEventData,
                  const common::duneforge::GameIsOver& gameOverData);
    void setButtons(bool menu, bool newGame, bool again, bool revenge, bool watchAd, bool leaderboard, bool addFriend);
    void setButtonsInteractable(bool interactable);
    void setNewGameButton();
    void setPlayerRankInLeaderboard(int rank, int score);
    void increaseCoinInUI(float animationDelay, float animationDuration, int coins);
    void showWinningCoins(int coins, float waitOnStart);
    void showMechanicOrArmoryman(GameResult result, common::duneforge::GameEventType eventType,
                                 common::duneforge::GameMode mode);

    // --- the level-up chest ---
    void playerLeveluped(int newLevel);
    void lootboxClicked();

    // --- the buttons' operations ---
    void goBackToMenu();
    void newGameClicked();
    void cancelNewGame();
    void replayOrRevengeButtonClicked();
    void acceptReplay();
    void cancelReplayRequest();
    void watchAdClicked();
    void AddFriend();
    void leaderboardButtonClicked();
    void letsGoToGarageOrArmory(int where);
    void showNotEnoughTicketPanel();
    void gotoMenuAndPopTicketPanel();
    void changeUsername();
    void showSuccessOrFailurePanel(bool success, const std::string& message);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Finds the layout's nodes and binds the buttons' operations on the root.
    void bindLayout();
    void bindActions();
    void playSfx(const std::shared_ptr<platform::AudioClip>& clip);
    void showOutcome(GameResult result);
    void applyButtonTable(GameResult result, common::duneforge::GameMode mode, int eachTeamPlayerCount);
    void startXpAndCoins(int currentCoins, int inGameXp, int winXp, int currentXp, int nextLevelXp, int nextOfNextLevelXp,
                         const common::duneforge::GameIsOver& gameOverData, GameResult result,
                         common::duneforge::GameEventType eventType, common::duneforge::GameMode mode);
    void levelUpRefill(int totalXp, int nextLevelXp, int nextOfNextLevelXp, int newLevel);
    void setFillSound(bool playing);
    platform::Routine winningCoins(int coins, float waitOnStart);
    platform::Routine lossHint(GameResult result, common::duneforge::GameEventType eventType,
                               common::duneforge::GameMode mode);
    platform::Routine interstitialAfterBattle();
    platform::Routine showLevelupLootbox();
    platform::Routine promptsAfterOpening();
    void showRewards();
    void checkTicket(const std::function<void()>& action);
    bool checkShellsForRematch();
    common::duneforge::JoinRoomProperties rematchProperties() const;
    MatchMakingPanel* matchMakingPanel() const;

    // Server events while the screen is enabled.
    void onRoomStarted(const common::duneforge::RoomStarted& e);
    void onGetMoreReward(const common::duneforge::GetMoreRewardRes& res);
    void onRevengeRejectedOrTimeout(const common::duneforge::RevengeRejectedOrTimeout& e);
    void onRevengeRequestRecieved(const common::duneforge::RevengeRequestRecieved& e);
    void onChangeUsername(const common::duneforge::ChangeUsernameRes& res);
    void onCanGetTicketByAd(const common::duneforge::CanGetTicketByAdRes& res);

    Subscription listening_;
    platform::TweenHandle winCoinsTween_, currentCoinsTween_;
    std::string requestedUsername_;
};
