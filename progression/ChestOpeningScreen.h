#pragma once

#include "screens/RewardFlyOut.h"
#include "screens/RewardItem.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/Animator.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RoomRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioSource;
class GameObject;
class Image;
} // namespace platform

// What the chest-opening screens share: the closed chest that opens on a tap, the animation with its
// three states ("BattleTab_LootBox_Intro", "BattleTab_LootBox_Opening", "BattleTab_LootBox_PrizesAppearance")
// and the "isReady" flag, the four sounds (0 idle loop, 1 tap, 2 prizes, 3 opening), the skip button, the
// reward items flying from the chest to their places, and OK, after which the status bar counts up and the
// screen closes. The animation calls playIdleSfx, PlayOpeningSfx and createShellCounts by event name.
class ChestOpeningScreen : public platform::Component, public platform::AnimationEventReceiver {
public:
    static constexpr const char* IntroState = "BattleTab_LootBox_Intro";
    static constexpr const char* OpeningState = "BattleTab_LootBox_Opening";
    static constexpr const char* PrizesState = "BattleTab_LootBox_PrizesAppearance";
    static constexpr const char* ReadyFlag = "isReady";
    static constexpr float ItemMoveSeconds = 0.8f;
    static constexpr float ItemScaleSeconds = 0.4f;
    static constexpr float ItemStartScale = 0.1f;
    enum Sound { Idle, Tap, Prizes, Opening, SoundCount };

    std::string lockedBronzeSprite = "Chests/BronzeClosed", lockedSilderSprite = "Chests/SilverClosed",
                lockedGoldenSprite = "Chests/GoldenClosed";
    std::string openedBronzeSprite = "Chests/BronzeOpen", openedSilverSprite = "Chests/SilverOpen",
                openedGoldenSprite = "Chests/GoldenOpen";
    platform::Ref<platform::Image> lockedLootboxImage, openedLootboxImage;
    platform::Ref<platform::GameObject> lootboxButton, clickToOpenImage, rewardedShellsPanel,
        rewardedShellsPanelForChildrenPositions;
    platform::Ref<platform::GameObject> coinCountPrefab, gemCountPrefab, ticketCountPrefab, shellCountPrefab;
    platform::Ref<platform::GameObject> skipBtn;
    platform::Ref<platform::Animator> animator;
    bool isLootboxClicked = false;
    std::optional<common::duneforge::Lootbox> lootbox;

    virtual void lootboxClicked() = 0;
    void SkipBtn();
    void OkButton();
    void createShellCounts();
    void playIdleSfx();
    void PlayOpeningSfx();
    void onAnimationEvent(const std::string& name) override;

    // The items of a reward that a screen shows: coins, gems, tickets (without `withResources`, none),
    // then its shells, leaving out shells the game does not know and items beyond the places (each with
    // a critical event).
    static std::vector<RewardItem> shownItems(const common::duneforge::Lootbox& reward, int places,
                                              bool withResources = true);
    // A chest screen's item templates under its root: "Templates/Coin", "Gem", "Ticket" and "Shell".
    static RewardFlyOut::Templates templatesOf(platform::GameObject& root);
    // The screen's fly-out (made when missing): copies of the templates go under "Rewards" to the
    // children of "Places".
    static RewardFlyOut& flyOutOf(platform::GameObject& root, const RewardFlyOut::Templates& templates);
    // Sends the items of a reward (as shownItems picks them) from `from` to the places of `flyOut`, all in
    // one frame, each from the small start scale to full size.
    static void flyOutAtOnce(RewardFlyOut& flyOut, const common::duneforge::Lootbox& reward, platform::Vector2 from);
    // The reward items made by the last fly-out.
    std::vector<platform::GameObject*> rewardItems() const;
    platform::AudioSource* sound(Sound s) const;

protected:
    void awake() override;
    void onEnable() override;
    // The closed and open chest pictures of a type (golden, silver, bronze for every other value).
    void setChestPictures(common::duneforge::LootboxType type);
    void play(const char* state);

private:
    platform::Routine flyOut(common::duneforge::Lootbox reward);

    RewardFlyOut* flyOut_ = nullptr;
    bool itemsCreated_ = false;
    float openingVolume_ = 1;
};
