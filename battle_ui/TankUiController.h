#pragma once

#include "battle/TankView.h"
#include "net/Subscription.h"
#include "protocol/game/BattleEventMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
} // namespace platform
class TankController;

// The look of one tank, on the tank's root beside its controller: its skin sprites, the mirror of a
// right-side tank, the floating bars (name, health, armour, angle and power, chat bubble) that follow
// it on the HUD canvas, its avatar slot in the top panel, the damage smoke, the damage-doubler impact
// and the death sequence. It decides nothing: the controller and the battle manager hand it the values.
class TankUiController : public platform::Component, public TankView {
public:
    static constexpr const char* skinRoot = "TankSkinSprites/";
    static constexpr const char* destroyedTankSprite = "TankSkinSprites/destroyedTank";
    static constexpr const char* avatarRoot = "AvatarSprites/";
    static constexpr int nameLength = 10;
    static constexpr float barTweenTime = 0.5f;
    static constexpr float rearSmokeHealth = 60;
    static constexpr float frontSmokeHealth = 35;
    // A living tank below this health shows a sliver of bar.
    static constexpr float sliverHealth = 5;
    static constexpr float sliverFill = 0.05f;
    static constexpr float armorBackingLead = 0.02f;
    static constexpr float damageDoublerImpactLife = 3;
    static constexpr const char* damageDoublerImpact = "ShellEffects/DamageDoubler";
    static constexpr float deathSettleDelay = 0.08f;
    static constexpr float rightEdgeMargin = 0.3f;
    static constexpr float tankExplosionLife = 3;
    // How far above its tank the floating HUD stands, in canvas units.
    static constexpr float hudRise = 30;

    platform::Ref<platform::Image> healthImage;
    platform::Ref<platform::Image> armorImage;
    platform::Ref<platform::Image> armorImageBlack;
    platform::Ref<platform::Image> fuelImage;
    platform::Ref<platform::Text> degreeAndPowerText;
    platform::Ref<platform::Image> turnTimerImage;
    platform::Ref<platform::Text> playerNameText;
    platform::Ref<platform::Image> avatarImage;
    platform::Ref<platform::Image> badgeImage;
    platform::Ref<platform::GameObject> tankHud;
    platform::Ref<platform::SpriteRenderer> tankBody;
    platform::Ref<platform::SpriteRenderer> tankHead;
    platform::Ref<platform::SpriteRenderer> tankCannon;
    platform::Ref<platform::SpriteRenderer> tankWheel;
    platform::Ref<platform::SpriteRenderer> tankWheel2;
    platform::Ref<platform::SpriteRenderer> tankPlateArmor;
    platform::Ref<platform::GameObject> tankDestructionParticleOnBack;
    platform::Ref<platform::GameObject> tankDestructionParticleOnFront;
    platform::Ref<platform::GameObject> deadTankParticle;
    bool afterDeathActionsAreDone = false;
    std::vector<std::string> showedDamageDoublers;
    platform::Ref<platform::Animator> watchAnimator;
    int skinId = 0;
    int tankId = 0;
    int currentDestructionLvl = 0;
    // The turn time that the timer ring's fill is a fraction of.
    float turnTime = 20;

    // Finds the tank's parts by name (the template's head, body, cannon, wheels, smokes and wreck).
    void bindParts();
    void SetSKin();
    void FlipTank() override;
    bool isFlipped() const override { return flipped_; }
    void createHealthAndArmorBar(platform::GameObject& templateRoot, platform::Transform& canvas);
    void setPlayerAvatarHolder(platform::GameObject& slot);

    void setHealthImage(float health, const std::string& tag) override;
    void setArmorImage(float armor, const std::string& tag) override;
    void setFuelthImage(float fuel, const std::string& tag, float animationTime) override;
    void setTankSpriteAndParticle(float health) override;
    void setDegreeAndPowerNumbers(int power, float angle, int side) override;
    void setActiveOfDegreeAndPowerText(bool show);
    void setTurnTimer(float remainingTime) override;
    void fillTurnTimer() override;
    void SetWatchAnimator(int state) override;
    void createDamageDoubler(const std::string& bulletId, platform::Vector2 position, float damageFactorOfDamageDoubler,
                             float damage) override;
    void afterTankDeath() override;
    void afterTankDeathIE();
    void onChatRecieved(int playerId, int chatItemId) override;

    // The fractions the bars show.
    static float healthFraction(float health, float maxHealth);
    static float armorBackingFraction(float armorFraction);
    // The angle as the tank's side reads it: mirrored for the right side.
    static int shownAngle(float angle, int side);
    static std::string degreeAndPowerLabel(int power, float angle, int side);
    // How far the floating bars shift so they stay inside the screen.
    static float keepOnScreenShift(float tankX, float halfWidth, float halfScreen);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void NetworkService_OnChatSent(const common::duneforge::ChatSent& data);
    TankController* tank() const;
    platform::Routine deathIE();
    platform::Ref<platform::GameObject> chatBubble_;
    platform::Ref<platform::GameObject> chatSticker_;
    platform::Ref<platform::Text> chatText_;
    platform::Ref<platform::GameObject> armorBroken_;
    bool flipped_ = false;
    bool deathRoutineStarted_ = false;
    Subscription chatEvents_;
};
