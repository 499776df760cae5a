#pragma once

#include "platform/core/Ref.h"
#include "shells/ShellTank.h"

namespace platform {
class AudioSource;
}
class TankController;
class TankSoundController;

// The shells' view of one tank, on the tank's object beside its controller; sounds go through the
// tank's sound controller (its pools) when it has one.
class ShellTankLink : public ShellTank {
public:
    // The link on the tank's object, added when missing; null without a controller.
    static ShellTankLink* of(TankController& tank);

    int playerId() const override;
    bool isLocalPlayer() const override;
    float health() const override;
    float armor() const override;
    void damage(float amount, bool showDamage, const std::string& bulletId) override;
    void setTankShotIsFinished(bool finished, float turnChangeTime, int turnThatShotHappened) override;
    void enableHitColliders(bool enable) override;
    void playTankHitSound() override;
    void playShellExplosionSound(const std::string& clip) override;
    int side() const override;
    void playTankShotSound(const std::string& clip) override;
    bool isTankShotSoundPlaying() const override;
    void playTankShotAnimationAndCreateShotVfx(const std::string& shellShotVfx, bool createShotVfx,
                                               bool playAnimation) override;
    platform::Vector2 cannonPosition() const override;
    // Forwarded to the tank's presentation.
    void createDamageDoubler(const std::string& bulletId, platform::Vector2 position,
                             float damageFactorOfDamageDoubler, float amount) override;

    TankController* controller() const;

    // The tank's hit sound on a direct hit, for a tank without its sound controller.
    static constexpr const char* tankHitSound = "Sounds/tank_hit_1";

private:
    TankSoundController* sounds() const;
    void playOnce(const std::string& clip);
    platform::Ref<platform::AudioSource> sounds_;
    platform::Ref<platform::AudioSource> shotChannel_;
};
