#pragma once

#include "data/AbsShell.h"
#include "data/Float.h"
#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/TurnMessages.h"

#include <memory>
#include <string>

namespace platform {
class AudioSource;
class Image;
class Text;
} // namespace platform
namespace Holmgate {
class NewNetworkService;
}
class RealtimeDownPanelScript;

// The realtime battle, beside the battle manager: stamina refills all the time and each shot costs
// stamina in proportion to its shell's damage; the shell in hand changes on a fixed rhythm through
// the room's list; the server gives the bots endless cycles of moves. Idle until Initialize.
class RealtimeGameplayManager : public platform::Component {
public:
    static constexpr float startStamina = 3;
    static constexpr float changeSpriteWait = 0.5f;
    static constexpr float borderFillTime = 0.1f;
    // Where the panel goes among the HUD canvas's children.
    static constexpr int panelSiblingIndex = 3;

    std::string realtimeDownPanelPrefab = "Screens/RealtimeDownPanel";
    platform::Ref<RealtimeDownPanelScript> realtimeDownPanel;
    Holmgate::Float stamina;
    std::shared_ptr<AbsShell> currentWeapon;
    platform::Ref<platform::AudioSource> bibSound;

    void Initialize();
    bool isInitialized() const { return initialized_; }
    void shootClicked();
    int getStaminaNeeded(const std::shared_ptr<AbsShell>& shell) const;
    bool hasStamina(float staminaNeeded) const { return stamina >= staminaNeeded; }
    void decreaseStamina(float staminaNeeded) { stamina = stamina - staminaNeeded; }
    void setCurrentWeapon(std::shared_ptr<AbsShell> weapon);
    void setInteractableOfShoot(bool f);
    void setInteractableOfMove(bool f);
    // The slot's label: the shell's name, and its stamina cost in brackets on a second line.
    std::string weaponLabel(const std::shared_ptr<AbsShell>& shell) const;

    void NetworkService_OnShot(const common::duneforge::Shot& data);
    void NetworkService_OnRealtimeBotsMoves(const common::duneforge::RealtimeBotsMoves& data);

private:
    void subscribe();
    void showWeapon(const std::shared_ptr<AbsShell>& shell, platform::Image* image, platform::Text* text);
    std::shared_ptr<AbsShell> weaponAt(int counter) const;
    platform::Routine staminaIE();
    platform::Routine weaponIE();
    platform::Routine changeSprite(std::shared_ptr<AbsShell> nexttWeapon, platform::Ref<platform::Image> weaponImage,
                                   platform::Ref<platform::Text> weaponText, platform::Ref<platform::Image> weaponBorder);
    bool initialized_ = false;
    Subscription networkEvents_; // from Initialize to the end
};
