#pragma once

#include "progression/MenuLootbox.h"

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "protocol/game/RewardMessages.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
} // namespace platform
class MenuLootboxPanel;
class RedDotNotifScript;
class UpgradeTimerScript;

// The battle tab's row of win-chest slots: one slot per chest of the server's list, redrawn whole from
// every reply that carries the list; starting an unlock, finishing it by gems or shortening it by a
// rewarded video, and the way into the opening screen of a ready chest. While enabled it asks for the
// list at once and every 50 s. Per scene: each new copy takes over `instance`.
class MenuLootboxesManager : public platform::Component {
public:
    static platform::Ref<MenuLootboxesManager> instance;

    static constexpr double PollSeconds = 50;
    // A count-down end asks again only this long after the last such request.
    static constexpr double ReaskSeconds = 10;

    // One slot's parts, in the slot template's child order.
    struct Slot {
        enum Part { ChestButton, Timer, Ready, OpenNow, SkipByVideo, TapToOpen, Badge, PartCount };
        platform::Ref<platform::GameObject> root;
        platform::Ref<platform::GameObject> parts[PartCount];
        platform::Ref<platform::Button> chestButton, openNowButton, skipByVideoButton;
        platform::Ref<platform::Image> chestImage, timerImage, readyImage;
        platform::Ref<UpgradeTimerScript> timer;
        platform::Ref<platform::Text> openNowLabel;
        platform::Ref<RedDotNotifScript> badge;
    };

    std::string bronzeSprite, silderSprite, goldenSprite;
    std::vector<Slot> menuLootboxes;
    platform::Ref<MenuLootboxPanel> menuLootboxOpeningPanel;
    platform::Ref<platform::GameObject> confirmLootboxOpeningPanel, openItNowPanel, confirmLootboxSkipByAdPanel,
        notEnoughGemsPanel, waitForOtherLootboxPanel;
    platform::Ref<platform::Text> confirmLootboxOpeningLabel, openItNowLabel;
    std::optional<MenuLootbox> lootboxThatIsClicked;
    bool canISkipLootboxByAd = false;
    platform::RoutineHandle sendGetTimeObjectsCor;
    std::optional<platform::DateTime> lastTimeSendGetMenuLootboxesSent;

    // The models of the last list, in slot order.
    const std::vector<MenuLootbox>& lootboxes() const { return models_; }
    const std::string& spriteOf(common::duneforge::LootboxType type) const;

    void setLootboxes(const std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>>& list);
    void setLootboxPanelsState(Slot& slot, bool ready, bool timer, bool tapToOpen, bool openNow, bool skipByVideo);
    void setLootboxOnClick(Slot& slot, const MenuLootbox& lootbox);

    void okClickedInConfirmLootboxOpeningPanel();
    void okClickedInOpenItNowPanel();
    void okClickedInSkipByAdPanel();
    // A PENDING slot's count-down reached its end.
    void countDownEnded();

    void NetworkService_OnGetMenuLootboxesDataReady(const common::duneforge::GetMenuLootboxesRes& res);
    void NetworkService_OnOpenMenuLootboxDataReady(const common::duneforge::OpenMenuLootboxRes& res);
    void NetworkService_OnSkipMenuLootboxByGemDataReady(const common::duneforge::SkipMenuLootboxByGemRes& res);
    void NetworkService_OnSkipMenuLootboxByAdDataReady(const common::duneforge::SkipMenuLootboxByAdRes& res);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void findParts();
    void showPanel(const platform::Ref<platform::GameObject>& panel, bool show);
    void hideParts(Slot& slot);
    void showOpeningScreen();
    void remember(const MenuLootbox& lootbox) { lootboxThatIsClicked = lootbox; }
    platform::Routine poll();

    std::vector<MenuLootbox> models_;
    Subscription replies_;
};
