#pragma once

#include "data/GameDetailsRecords.h"
#include "net/Subscription.h"
#include "protocol/game/AccountRecords.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/ShopMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Holmgate {
class NewNetworkService;
}

namespace platform {
class AudioSource;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace platform

// The garage tab: the three part-upgrade rows of the shown tank (armour, fuel, motor) with their
// action buttons, the tank carousel with its shells, stars, purchase button and skins, and the
// showroom model. Every action is a request; the account copy changes when the reply says so.
//
// Layout: the tab's root carries the panel; the rows hold, in order, a fill bar, the maximum label,
// the current-value label and the button slot. The four button templates are layouts of their own.
class GaragePanel : public platform::Component {
public:
    using TankPart = common::duneforge::TankPart;
    using TankPartState = common::duneforge::TankPartState;

    // The action buttons, built into a row's slot.
    static constexpr const char* upgradeButtonLayout = "Screens/Menu/Garage/UpgradeButton";
    static constexpr const char* pendingButtonLayout = "Screens/Menu/Garage/PendingButton";
    static constexpr const char* readyButtonLayout = "Screens/Menu/Garage/ReadyButton";
    static constexpr const char* lockedButtonLayout = "Screens/Menu/Garage/LockedButton";
    static constexpr float fillTweenTime = 0.5f;
    static constexpr float vfxDelay = 1.5f;
    static constexpr float vfxTime = 2.0f;
    static constexpr float soundDelay = 0.2f;
    static constexpr float showTweenTime = 0.5f;

    // Upgrade rows.
    platform::Ref<platform::GameObject> shieldUpgradesHolder;
    platform::Ref<platform::GameObject> fuelUpgradesHolder;
    platform::Ref<platform::GameObject> motorUpgradesHolder;
    platform::Ref<platform::GameObject> areYouSurePanel;
    platform::Ref<platform::GameObject> armorLoadingImage;
    platform::Ref<platform::GameObject> fuelLoadingImage;
    platform::Ref<platform::GameObject> motorLoadingImage;
    platform::Ref<platform::GameObject> wrenchAnimation;
    platform::Ref<platform::GameObject> vfxUpgrade;
    platform::Ref<platform::AudioSource> upgradeSound;

    int currentTankId = 0;
    int currentTankIndex = 0;
    std::vector<Tank> allTanks;
    std::optional<Tank> currentShowingTank;

    // Carousel and showroom.
    platform::Ref<platform::GameObject> tanksParent;
    platform::Ref<platform::GameObject> createdTank;
    std::vector<platform::Ref<platform::Image>> shellImages;
    platform::Ref<platform::Image> starsFuel;
    platform::Ref<platform::Image> starsHealth;
    platform::Ref<platform::Image> starsSpeed;
    platform::Ref<platform::GameObject> levelLockUI;
    platform::Ref<platform::GameObject> tankPurchaseBtn;
    platform::Ref<platform::GameObject> skinBtnsParent;
    std::optional<TankSkin> clickedTankSkin;
    platform::Ref<platform::GameObject> lastClickedSkinBtn;
    platform::Ref<platform::GameObject> lastSelectedSkinBtn;
    std::optional<Tank> cuuerntTankToBuy;

    // --- upgrade rows ---
    int findCurrentTankIndex(int id) const;
    static bool playerHasTank(int id);
    void setFillers(const std::vector<std::optional<TankPartState>>& states);
    void setFiller(const std::optional<TankPartState>& state);
    void createButton(TankPart part, int level, platform::GameObject& holder, const std::optional<TankPartState>& state);
    void setUpgradedFillers(platform::GameObject& holder, int level, TankPart part);
    void setUpgradedFillersForShield(platform::GameObject& holder, int level);
    void setFillersToZero();
    static void removeButtons(platform::GameObject& holder);
    void upgradeTankByCoin(TankPart part);
    void upgradeTankByGemClicked(TankPart part);
    void readyButtonClicked(TankPart part);
    void disableLoading(TankPart part);
    void showAreYouSurePanel(int count, common::duneforge::GameResource resourceType, const std::string& mainText,
                             const std::string& subText, std::function<void()> action);
    void showWrenchAnimation();

    void NetworkService_OnGetTankStateDataReady(const common::duneforge::GetTankStateRes& res);
    void NetworkService_OnStartTankUpgradeDataReady(const common::duneforge::StartTankUpgradeRes& res);
    void NetworkService_OnSkipTankUpgradeByGemDataReady(const common::duneforge::SkipTankUpgradeByGemRes& res);
    void NetworkService_OnClaimTankUpgradeDataReady(const common::duneforge::ClaimTankUpgradeRes& res);

    // --- tanks, skins and showroom ---
    void ShowCurrentTank();
    void NextTank();
    void PrevTank();
    void ShowTank(int index);
    void SetTankSkinBtns(const std::vector<TankSkin>& skins, int tankId);
    void SelectTankSkin(const TankSkin& tankSkin, int currentTank, int siblingId);
    void BuyTank(const Tank& tank);
    void BuyTankSkin();
    void NetworkService_OnBuyTankDataReady(const common::duneforge::BuyTankRes& res);
    void NetworkService_OnBuyTankSkinDataReady(const common::duneforge::BuyTankSkinRes& res);

    static bool TankIsFree(const Tank& tank) { return tank.cost.Coin == 0 && tank.cost.Gem == 0; }
    static bool SkinIsFree(const TankSkin& skin) { return skin.cost.Coin == 0 && skin.cost.Gem == 0; }

    // The tanks asked about whose replies are still out, oldest first.
    const std::deque<int>& tankStateQueue() const { return askedTanks_; }
    // A purchase waits for its reply.
    bool purchaseWaiting() const { return purchase_ != Purchase::None; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    enum class Purchase { None, Tank, Skin };

    platform::GameObject* loadingOf(TankPart part) const;
    void showLoading(TankPart part, bool show);
    void sendGetTankState(int tankId);
    // Shows the part's busy indicator and sends the part request for the current tank.
    void sendPartRequest(TankPart part, std::deque<TankPart>& asked,
                         void (Holmgate::NewNetworkService::*send)(std::int32_t, TankPart));
    // The part whose request of that kind was sent first and is not answered yet.
    static std::optional<TankPart> takePart(std::deque<TankPart>& asked);
    // The shortage or failure panel that a refusal's error type calls for.
    static void showRefusal(common::duneforge::ErrorType error, const std::optional<std::string>& message);
    // The reply's part state when the request was accepted (the account takes its state); else null,
    // with the refusal shown and the part's busy indicator hidden.
    const TankPartState* accepted(bool result, const std::optional<TankPartState>& state, std::deque<TankPart>& asked,
                                  std::optional<common::duneforge::ErrorType> refusal, const std::optional<std::string>& message);
    void applyTankState(int tankId, const common::duneforge::GetTankStateRes& res);
    platform::Routine ShowUpgradeVfx();

    void showModel(int tankId, int skinId, bool tweenIn);
    void showShellsAndStars(const Tank& tank);
    void makeCurrent(const Tank& tank);
    static void setPrice(platform::GameObject& tag, const common::duneforge::Cost& cost);

    Subscription subscriptions_;
    Subscription tankStates_;
    std::deque<int> askedTanks_;
    std::deque<TankPart> askedStarts_, askedSkips_, askedClaims_;
    Purchase purchase_ = Purchase::None;
    std::optional<TankSkin> skinToBuy_;
    platform::Ref<platform::GameObject> skinBtnToBuy_;
};
