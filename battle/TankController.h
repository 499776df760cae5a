#pragma once

#include "data/AbsShell.h"
#include "data/TankModel.h"
#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/Tween.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/RoomRecords.h"
#include "protocol/game/TurnMessages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class BoxCollider2D;
class CircleCollider2D;
class Transform;
} // namespace platform
namespace Holmgate {
class NewNetworkService;
}
class I_InputHandler;
class TankSoundController;
class TankView;

// One tank of a battle: health, armor and fuel, the aim and the selected shell, the ground fit, the
// player's drive on the fuel budget under the motor's slope limit with its move reports, the replay
// of other players' moves and of the server's bot moves, the shot (only on the server's echo) and
// local damage once per bullet. The server's states overwrite the local values at every turn change.
class TankController : public platform::Component {
public:
    static constexpr int groundLayerMask = 512;
    static constexpr float groundRayLength = 50;
    static constexpr float groundRayHeight = 10;
    // Driving looks this far ahead (times the speed) for the ground to drive towards.
    static constexpr float probeDistance = 0.02f;
    // A tank whose ground lies further below than this stands level.
    static constexpr float levelAboveHeight = 0.2f;
    static constexpr float moveReportInterval = 1;
    static constexpr float realtimeMovePause = 0.7f;
    static constexpr float botChatDelay = 2;
    static constexpr float shotVfxLife = 6;
    // Children of the tank template by position.
    static constexpr int muzzleParticlesChild = 0; // of the cannon
    static constexpr int dustChild = 5;
    // The mass of a shell made without a template.
    static constexpr float shellMass = 10;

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
    platform::Ref<TankSoundController> tankSoundController;
    std::string moveBotTag;
    std::vector<std::string> damages;
    platform::RoutineHandle newMoveCoroutine;
    platform::RoutineHandle movePlayerTankCoroutine;
    platform::RoutineHandle sendTankMoveToServerCoroutine;
    platform::RoutineHandle realtimeBotMoveCor;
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

    bool hasFuelToMove(common::duneforge::GameMode gameMode) const;
    void resetFuel();
    void setFuel(float newFuel, float animationTime);
    void decreaseFuel();
    void setHealth(float newHealth, bool showHealth);
    void setArmor(float newArmor, bool showArmor);
    void damage(float amount, bool showDamage, const std::string& bulletId);
    void explodeTank();

    // The tilt: the tank's own z rotation as a signed angle, -180 to 180.
    float getAngle() const;
    void fixPosition(bool animateMove);
    void fixRotation(bool animateRotation);
    // The player's move buttons: -1 left held, +1 right held, 0 released.
    void setMoveTankButtonStatePressed(int state);
    bool isMovingAllowed() const;
    // Stops the local drive (dust and engine sound off) and the move report; remote and bot moves go on.
    void stopMoveCoroutines();
    // One driving step towards the ground ahead; `checkAngle` applies the bot's slope limit.
    void moveTankRightOrLeft(int side, bool checkAngle);
    void startBotRealtimeMove(std::vector<int> movesSide, std::vector<int> movesTime);
    void stopRealtimeMove();
    void showOrHideDustAndPlayMoveSound(bool f, int forwardOrBackward);
    void sendChat();

    // --- server events ---
    void NetworkService_OnTankMoved(const common::duneforge::TankMoved& data);
    void NetworkService_OnMoveBot(const common::duneforge::MoveBot& data);

    // Fires the selected shell from the muzzle; returns the fired kind (null without a shell).
    std::shared_ptr<AbsShell> shoot();
    // The shot animation, and the kind's muzzle effect (a template made under the cannon for a few
    // seconds) or the muzzle point's own particles.
    void playTankShotAnimationAndCreateShotVfx(const std::string& shellShotVfx, bool createShotVfx, bool playAnimation);
    void setTankShotIsFinished(bool f, float turnChangeTime, int turnThatShotHappened);

    bool isPlayerTank() const;
    TankView* view() const;

    // The number of server bot moves running.
    int botMovesRunning() const { return static_cast<int>(botMoves_.size()); }

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    struct BotMove {
        int side;
        float timeLeft;
        std::optional<std::string> tag;
    };
    platform::Vector2 muzzlePosition() const;
    platform::Routine shotFinishedIE(bool f, float wait, int turn);
    platform::Routine movePlayerTankIE(int state);
    platform::Routine sendTankMoveToServerIE(int state);
    platform::Routine moveToIE(float targetX, int dir);
    platform::Routine realtimeBotMoveIE(std::vector<int> movesSide, std::vector<int> movesTime);
    bool slopeRefuses(int side, float limit) const;
    int roomMotorDraw() const;
    float groundTilt(const platform::RaycastHit2D& hit) const;
    void turnTo(float z, bool tween);
    void fitRotationWhileDriving(bool tween);
    void sendMoveReport();
    void sendBotMoveIsFinished();
    std::vector<BotMove> botMoves_;
    platform::TweenHandle rotationTween_;
    Subscription networkEvents_; // moves of the service, while enabled
};
