#pragma once

#include "data/AbsShell.h"
#include "data/TankModel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BoxCollider2D;
class CircleCollider2D;
class Transform;
} // namespace platform
class I_InputHandler;
class TankView;

// One tank of a battle: health, armor and fuel, the aim and the selected shell, the ground fit, the
// shot (only on the server's echo) and local damage once per bullet. The server's states overwrite
// the local values at every turn change.
class TankController : public platform::Component {
public:
    static constexpr int groundLayerMask = 512;
    static constexpr float groundRayLength = 50;

    bool tankShotIsFinished = true;
    TankModel tankModel;
    float health = 0;
    float armor = 0;
    float fuel = 0;
    int shootingPower = 0;
    float shootingAngle = 0;
    std::shared_ptr<AbsShell> selectedShell;
    platform::Ref<platform::GameObject> cannon;
    int maxShootingPower = 8000;
    float tankYOffest = 0.15f;
    std::string moveBotTag;
    std::vector<std::string> damages;
    float rotationForTellingServer = 0;
    int botMotorUpgrade = 0;
    I_InputHandler* inputHandler = nullptr;
    int feulDecrementAmount = 0;
    float tankSpeed = 1;
    float tankScale = 1;
    platform::Ref<platform::BoxCollider2D> tankBoxCollider;
    float shootingOffset = 1;

    // Made by the shot for each projectile: attaches the projectile's behaviour (the shells' side
    // sets it); the shot then pushes the body.
    using ShellLaunched = std::function<void(platform::GameObject& shell, const std::shared_ptr<AbsShell>& kind,
                                             TankController& shooter, platform::Vector2 muzzle, float rotation,
                                             platform::Vector2 force)>;
    static ShellLaunched shellLaunched;

    void initializeTank();
    void setSelectedShell(int shellId);
    void setSelectedShell(std::shared_ptr<AbsShell> shell) { selectedShell = std::move(shell); }
    const std::shared_ptr<AbsShell>& getSelectedShell() const { return selectedShell; }
    void setInputs(float power, float angle, bool multiplyByMaxShootingPower);
    void setTankInitialInput();
    void setCannon();

    float getShootPower() const { return static_cast<float>(shootingPower); }
    float getShootAngle() const { return shootingAngle; }
    int getMaxShootingPower() const { return maxShootingPower; }
    platform::Transform* getCannon() const;
    float getHealth() const { return health; }
    float getArmor() const { return armor; }
    float getFuel() const { return fuel; }
    bool getTankShotIsFinished() const { return tankShotIsFinished; }

    void resetFuel();
    void setFuel(float newFuel, float animationTime);
    void setHealth(float newHealth, bool showHealth);
    void setArmor(float newArmor, bool showArmor);
    void damage(float amount, bool showDamage, const std::string& bulletId);
    void explodeTank();

    // The tilt: the tank's own z rotation as a signed angle, -180 to 180.
    float getAngle() const;
    void fixPosition(bool animateMove);
    void fixRotation(bool animateRotation);
    void stopMoveCoroutines();
    void stopRealtimeMove();

    // Fires the selected shell from the muzzle; returns the fired kind (null without a shell).
    std::shared_ptr<AbsShell> shoot();
    void setTankShotIsFinished(bool f, float turnChangeTime, int turnThatShotHappened);

    bool isPlayerTank() const;
    TankView* view() const;

protected:
    void start() override;
    void update() override;

private:
    platform::Vector2 muzzlePosition() const;
    platform::Routine shotFinishedIE(bool f, float wait, int turn);
};
