#pragma once

#include "data/AbsShell.h"
#include "net/Subscription.h"
#include "protocol/game/AccountMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace platform {
class GameObject;
class ScrollView;
} // namespace platform

// The armory tab: the shells the player can take into battle with the current tank, the tank's own
// first and then the common ones, each group under its separator. A card's buy button buys one shell
// at once; when the tab closes the server's resources and shells come back and the list is redrawn.
// `setArmoryShells()` is the refresh entry that the other screens call when shells or the tank change.
class ArmoryPanel : public platform::Component {
public:
    static constexpr const char* shellPanelLayout = "Screens/Menu/Armory/ShellCard";
    static constexpr const char* fullShellLayout = "Screens/Menu/Armory/FullShell";
    static constexpr const char* emptyShellLayout = "Screens/Menu/Armory/EmptyShell";
    static constexpr const char* shellLayout = "Screens/Menu/Armory/FlyingShell";
    static constexpr const char* specialSeparatorLayout = "Screens/Menu/Armory/SpecialSeparator";
    static constexpr const char* commonSeparatorLayout = "Screens/Menu/Armory/CommonSeparator";
    static constexpr const char* emptyPanelLayout = "Screens/Menu/Armory/EmptyPanel";
    static constexpr float scrollTime = 0.5f;
    static constexpr float flyTime = 0.4f;
    static constexpr float flyLinger = 1.0f;
    static constexpr float flyScale = 2.0f;
    static constexpr float flyScaleTime = 0.2f;

    platform::Ref<platform::ScrollView> scrollRect;
    platform::Ref<platform::GameObject> shellPanelsHolder;
    std::vector<platform::Ref<platform::GameObject>> shellPanels;
    std::vector<platform::Ref<platform::GameObject>> createdSeporatorsAndEmpties;

    // Rebuilds the whole list for the current tank.
    void setArmoryShells();
    // The display order for the tank; `seporatorIndex` = how many of them are the tank's own.
    static std::vector<std::shared_ptr<AbsShell>> getOrderedShells(int currentTankId, int& seporatorIndex);
    static void setImagesAndTextesAlpha(platform::GameObject& card, float alpha);
    void setScrollValue(int i);
    void syncWeaponsWithServer();
    void onGetPlayerResources(const common::duneforge::GetPlayerResourcesRes& res);
    int refreshCount() const { return refreshCount_; }

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    platform::GameObject* addFromLayout(const char* layout);
    void buyOne(platform::GameObject& card, const std::shared_ptr<AbsShell>& shell);

    int refreshCount_ = 0;
    Subscription lostWhileSyncing_;
};
