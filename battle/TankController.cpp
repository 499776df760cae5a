/*
 * Runs one tank in battle: aiming, fuel, health and armor, standing on the ground, and firing.
 * start has to come first, since it finds the cannon and picks the shell and the aim display.
 * After that update keeps the cannon turned and feeds the display for the player's tank. The
 * setters clamp their value and pass it to TankView when there is one. shoot hands the new shell
 * to `shellLaunched` before pushing it, and the shot's end comes back through
 * setTankShotIsFinished, which reports it to the server.
 */
#include "battle/TankController.h"

#include "battle/BaseInputHandler.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/I_InputHandler.h"
#include "battle/RedLineInputHandler.h"
#include "battle/TankMirror.h"
#include "battle/TankSoundController.h"
#include "battle/TankView.h"
#include "battle/TankWreck.h"
#include "battle/Trajectory.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Empty until ShellBattleLink::install fills it, so shoot checks it before the call.
TankController::ShellLaunched TankController::shellLaunched;

namespace {

constexpr float degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }
constexpr float radians(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }

} // namespace

// The bot's motor draw shapes how it climbs on every client, so it comes from the room: the same
// match and bot give the same draw everywhere.
int TankController::roomMotorDraw() const {
    const BattleDetails* bd = BattleDetails::instance.get();
    const uint64_t match = bd ? static_cast<uint64_t>(bd->matchId) : 0;
    // The id passes through 32 bits first, so a negative one does not spread its sign over the
    // upper half. The unsigned product wraps by definition, so every client gets the same number.
    const uint64_t mixed = (match * 0x9E3779B97F4A7C15ull) ^ static_cast<uint32_t>(tankModel.playerId);
    // Folding the upper half into the lower lets both affect the 32-bit seed. A local generator is
    // used because the shared one's position would differ between clients.
    platform::Random source(static_cast<uint32_t>(mixed ^ (mixed >> 32)));
    return source.rangeInclusive(-3, 2);
}

void TankController::start() {
    damages.clear();
    tankSoundController = getComponent<TankSoundController>();
    // The cannon is by convention the first child. It has to be known before initializeTank, whose
    // first aim turns it.
    if (platform::Transform* c = transform().getChild(0)) cannon = &c->gameObject();
    if (PlayerPropsManager::instance)
        if (auto shell = PlayerPropsManager::instance->getFirstHavingInGameShell()) setSelectedShell(shell);
    // Comes after the player's own choice so that the tutorial's shell wins. If id 5 is unknown,
    // the earlier choice stays.
    if (GameplayManager::instance && GameplayManager::instance->isTutorial) setSelectedShell(5);
    initializeTank();
    int motor = 0;
    if (PlayerPropsManager::instance)
        if (auto* data = PlayerPropsManager::instance->getPlayerCurrentTankData()) motor = data->MotorLevel;
    // The draw runs from -3 to 2 with both ends included, so a motor level of 4 gives a value from
    // 1 to 6.
    botMotorUpgrade = motor + roomMotorDraw();
    if (isPlayerTank()) {
        // The display is chosen once, here. It may be null when the scene has none, which update
        // allows for.
        const bool dots = PlayerPropsManager::instance && PlayerPropsManager::instance->getInputType() == "dots";
        inputHandler = dots ? static_cast<I_InputHandler*>(Trajectory::instance.get())
                            : static_cast<I_InputHandler*>(RedLineInputHandler::instance.get());
    }
}

void TankController::initializeTank() {
    resetFuel();
    setTankInitialInput();
    if (GameResourcesHolder::instance)
        if (const Tank* kind = GameResourcesHolder::instance->findTankWithId(tankModel.tankID)) {
            feulDecrementAmount = kind->fuelUsage;
            tankSpeed = kind->speed;
            // A size of zero or less counts as 1, so a tank without a set size does not vanish.
            tankScale = kind->size > 0 ? kind->size : 1.0f;
        }
    transform().setLocalScale({tankScale, tankScale});
}

void TankController::update() {
    // Done for bots too; what follows concerns only the player's tank.
    setCannon();
    if (!isPlayerTank()) return;
    // The display may have ended with its scene objects before the tank.
    if (inputHandler && inputHandler != Trajectory::instance.get() && inputHandler != RedLineInputHandler::instance.get())
        inputHandler = nullptr;
    if (inputHandler) inputHandler->UpdateInputs(shootingAngle, static_cast<float>(shootingPower));
}

bool TankController::isPlayerTank() const { return gameObject().compareTag("Player"); }

TankView* TankController::view() const { return gameObject().getComponent<TankView>(); }

platform::Transform* TankController::getCannon() const { return cannon ? &cannon->transform() : nullptr; }

void TankController::setSelectedShell(int shellId) {
    if (!GameResourcesHolder::instance) return;
    // An unknown id leaves the current shell selected.
    if (auto shell = GameResourcesHolder::instance->getShellById(shellId)) selectedShell = std::move(shell);
}

void TankController::setInputs(float power, float angle, bool multiplyByMaxShootingPower) {
    // Takes either a share of the maximum or a plain power: with a maximum of 300, a share of 0.5
    // gives 150.
    const float value = multiplyByMaxShootingPower ? static_cast<float>(maxShootingPower) * power : power;
    // A value from the wire may be anything: out-of-range or non-numbers count as no power.
    shootingPower = std::isfinite(value) && std::fabs(value) < 1e9f ? static_cast<int>(value) : 0;
    shootingAngle = angle;
    setCannon();
    if (isPlayerTank())
        if (TankView* v = view())
            v->setDegreeAndPowerNumbers(shootingPower * 100 / maxShootingPower, shootingAngle, tankModel.side);
}

void TankController::setTankInitialInput() {
    // The two sides start as mirror images: 30 degrees up to the right, or 180 - 30 = 150 degrees
    // up to the left.
    const float angle = tankModel.side <= 0 ? 30.0f : 150.0f;
    setInputs(0.5f, angle, true);
    // The controls get the same start values, so they agree with the tank before the first touch.
    if (isPlayerTank() && BaseInputHandler::instance) BaseInputHandler::instance->setInitialState(0.5f, angle);
}

void TankController::setCannon() {
    if (!cannon) return;
    // On the other side the cannon's own x axis points backwards, hence the half turn: an aim of
    // 150 gives a rotation of 330. muzzlePosition relies on this.
    cannon->transform().setRotation(tankModel.side <= 0 ? shootingAngle : shootingAngle + 180.0f);
}

bool TankController::hasFuelToMove(common::duneforge::GameMode gameMode) const {
    // Realtime battles do not limit driving by fuel.
    return gameMode == common::duneforge::GameMode::Realtime || fuel > 0;
}

void TankController::decreaseFuel() {
    // The rate is per second: at 10, a frame of 0.02 s burns 0.2. The gauge gets no animation time
    // because the steps are already small.
    setFuel(fuel - platform::Time::deltaTime() * static_cast<float>(feulDecrementAmount), 0);
}

void TankController::resetFuel() {
    setFuel(PlayerPropsManager::instance ? PlayerPropsManager::instance->getTankFuel() : 100.0f, 1);
}

void TankController::setFuel(float newFuel, float animationTime) {
    fuel = std::max(newFuel, 0.0f);
    if (TankView* v = view()) v->setFuelthImage(fuel, gameObject().tag, animationTime);
}

void TankController::setHealth(float newHealth, bool showHealth) {
    // Health stops at zero. With `showHealth` off the number still changes, and only the view is
    // left as it was.
    health = std::max(newHealth, 0.0f);
    if (!showHealth) return;
    if (TankView* v = view()) {
        v->setHealthImage(health, gameObject().tag);
        v->setTankSpriteAndParticle(health);
    }
}

void TankController::setArmor(float newArmor, bool showArmor) {
    armor = std::max(newArmor, 0.0f);
    if (showArmor)
        if (TankView* v = view()) v->setArmorImage(armor, gameObject().tag);
}

void TankController::damage(float amount, bool showDamage, const std::string& bulletId) {
    // One bullet id counts once per tank, so several contacts of one shell do not add up. The id
    // is recorded even for a harmless hit, which makes a later hit with that id count for nothing.
    // The list is cleared in start.
    if (std::find(damages.begin(), damages.end(), bulletId) != damages.end()) return;
    damages.push_back(bulletId);
    if (amount <= 0) return;
    if (tankModel.isBot) invoke([this] { sendChat(); }, botChatDelay);
    float newArmor;
    if (amount > armor) {
        // Armor takes the blow first and health pays the rest. With 100 health and 20 armor, a hit
        // of 50 leaves 100 + 20 - 50 = 70 health and no armor, while a hit of 15 leaves 5 armor
        // and full health. `armor` must keep its old value until this sum is done.
        setHealth(health + armor - amount, showDamage);
        newArmor = 0;
    } else {
        newArmor = armor - amount;
    }
    setArmor(newArmor, showDamage);
}

void TankController::sendChat() {
    if (GameplayManager::instance) GameplayManager::instance->tutorialChat(16);
}

void TankController::explodeTank() {
    // The view handles the death when there is one; otherwise the wreck is played straight on the
    // tank.
    if (TankView* v = view())
        v->afterTankDeath();
    else
        TankWreck::play(*this);
}

float TankController::getAngle() const {
    // fmod keeps the sign, so the value lies between -360 and 360 and one step brings it into the
    // range above -180 up to 180. For example, 270 becomes -90.
    float a = std::fmod(transform().rotation(), 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

void TankController::fixPosition(bool animateMove) {
    const platform::Vector2 p = transform().position();
    // The ray starts at a fixed height above the tank's x, not at the tank, so a tank that has
    // sunk into the ground is still lifted onto it.
    const auto hit = platform::Physics2D::raycast({p.x, groundRayHeight}, {0, -1}, groundRayLength, groundLayerMask);
    // With no ground below, the tank stays where it is.
    if (!hit) return;
    const platform::Vector2 target{hit.point.x, hit.point.y + tankYOffest};
    if (animateMove)
        platform::Tweening::move(transform(), target, 0.1f);
    else
        transform().setPosition(target);
}

void TankController::fixRotation(bool animateRotation) {
    // Looks along the tank's own down axis, so on a slope it tests the ground under the tracks,
    // unlike the vertical ray of fixPosition.
    const platform::Vector2 down = transform().up() * -1.0f;
    const auto hit = platform::Physics2D::raycast(transform().position(), down, groundRayLength, groundLayerMask);
    if (!hit) return;
    // A destroyed tank is laid level whatever the slope.
    const float z = health <= 0 ? 0 : groundTilt(hit);
    // The server's value is kept from 0 to 360, so -15 is stored as 345. It is the final angle,
    // set at once even when the turn is animated.
    rotationForTellingServer = z < 0 ? z + 360.0f : z;
    turnTo(z, animateRotation);
}

float TankController::groundTilt(const platform::RaycastHit2D& hit) const {
    // How high the tank stands above the ground point under it.
    if (transform().position().y - hit.point.y > levelAboveHeight) return 0;
    // Turns the surface normal into a tilt: (0, 1) is flat ground and gives 0, while (-0.5, 0.87)
    // gives about 30 degrees.
    return degrees(std::atan2(-hit.normal.x, hit.normal.y));
}

void TankController::turnTo(float z, bool tween) {
    // A turn still running is stopped first, also for an instant turn, since it would go on
    // overwriting the new rotation.
    if (rotationTween_) rotationTween_->kill();
    rotationTween_.reset();
    if (tween)
        rotationTween_ = platform::Tweening::rotate(transform(), z, 0.2f);
    else
        transform().setRotation(z);
}

platform::Vector2 TankController::muzzlePosition() const {
    const auto* circle = gameObject().getComponent<platform::CircleCollider2D>();
    const float radius = circle ? circle->radius() : 0.25f;
    // The distance is the body circle's diameter times the offset, so the muzzle moves out with a
    // larger collider radius.
    const float d = 2 * radius * shootingOffset;
    const platform::Transform* c = getCannon();
    const platform::Vector2 origin = c ? c->position() : transform().position();
    const platform::Vector2 axis = c ? c->right() : platform::Vector2{1, 0};
    // The axis is subtracted on the other side because setCannon has turned it half round there.
    // Both cases move towards the aim.
    return tankModel.side <= 0 ? origin + axis * d : origin - axis * d;
}

std::shared_ptr<AbsShell> TankController::shoot() {
    BattleDetails* bd = BattleDetails::instance.get();
    // An event limited to one weapon replaces the selection just before firing, and the
    // replacement stays selected afterwards.
    if (bd && bd->currentEventData.UseOneWeapon && GameResourcesHolder::instance)
        if (auto only = GameResourcesHolder::instance->getShellById(bd->currentEventData.OnlyWeaponId)) selectedShell = only;
    // A copy of the pointer keeps this kind alive and unchanged for the whole shot, even if the
    // selection changes during one of the calls below.
    const std::shared_ptr<AbsShell> kind = selectedShell;
    if (!kind) return nullptr;
    if (tankSoundController) tankSoundController->playTankShotSound(kind->shotSfx);
    // Cleared before the launch, so a check made meanwhile sees the shot as unfinished.
    tankShotIsFinished = false;
    if (GameplayManager::instance) GameplayManager::instance->stopTurnTimer();

    const float rotation = shootingAngle;
    const platform::Vector2 muzzle = muzzlePosition();
    playTankShotAnimationAndCreateShotVfx(kind->shotVfx, true, true);
    platform::GameObject* shell = kind->prefab.empty() ? nullptr : platform::Resources::instantiate(kind->prefab, muzzle);
    // Without a usable prefab the shell is a bare body with a small round collider, which can
    // still fly and hit.
    if (!shell) {
        shell = platform::GameObject::create();
        auto* body = shell->addComponent<platform::Rigidbody2D>();
        body->setMass(shellMass);
        shell->addComponent<platform::CircleCollider2D>()->setRadius(0.1f);
    }
    shell->name = "Shell " + std::to_string(platform::Random::shared().rangeInclusive(100, 999));
    shell->transform().setPosition(muzzle);
    shell->transform().setRotation(rotation);
    const int cap = static_cast<int>(kind->maxPower * static_cast<float>(maxShootingPower));
    // The shell kind may allow only part of the tank's power. With a `maxPower` of 0.5 and a
    // maximum of 300, a power of 250 is cut to 150, and the tank keeps the lower value after the
    // shot.
    shootingPower = std::clamp(shootingPower, 0, cap);
    // Splits the power along the aim: 100 at 150 degrees gives about (-86.6, 50).
    const platform::Vector2 force =
        platform::Vector2{std::cos(radians(rotation)), std::sin(radians(rotation))} * static_cast<float>(shootingPower);
    // Has to run before the force is added, so the listener can set the shell up and record its
    // launch before the push.
    if (shellLaunched) shellLaunched(*shell, kind, *this, muzzle, rotation, force);
    if (auto* body = shell->getComponent<platform::Rigidbody2D>()) body->addForce(force);
    if (GameplayManager::instance && GameplayManager::instance->playingGround)
        GameplayManager::instance->playingGround->tankShot();
    return kind;
}

void TankController::playTankShotAnimationAndCreateShotVfx(const std::string& shellShotVfx, bool createShotVfx,
                                                           bool playAnimation) {
    if (playAnimation)
        if (auto* animator = getComponent<platform::Animator>()) {
            const TankView* v = view();
            const std::string id = std::to_string(tankModel.tankID);
            // The name joins the facing and the tank id, as in "Tank3_Shot_Animation" or
            // "FlippedTank3_Shot_Animation".
            animator->play(((v ? v->isFlipped() : TankMirror::isFlipped(gameObject())) ? "FlippedTank" : "Tank") + id + "_Shot_Animation");
        }
    if (!createShotVfx) return;
    platform::Transform* c = getCannon();
    platform::Transform* muzzlePoint = c ? c->getChild(muzzleParticlesChild) : nullptr;
    // A shell's own effect takes the place of the cannon's built-in particles, so the two do not
    // play together.
    if (!shellShotVfx.empty() && c) {
        const platform::Vector2 at = muzzlePoint ? muzzlePoint->position() : c->position();
        // The effect is made a child of the cannon and follows it until it is removed.
        if (platform::GameObject* vfx = platform::Resources::instantiate(shellShotVfx, at, c))
            platform::destroy(vfx, shotVfxLife);
        return;
    }
    if (muzzlePoint)
        if (auto* particles = muzzlePoint->gameObject().getComponent<platform::ParticleSystem>()) particles->play();
}

void TankController::setTankShotIsFinished(bool f, float turnChangeTime, int turnThatShotHappened) {
    // Returns at once; the flag and the message to the server follow after the wait.
    startRoutine(shotFinishedIE(f, turnChangeTime, turnThatShotHappened));
}

platform::Routine TankController::shotFinishedIE(bool f, float wait, int turn) {
    co_await platform::seconds(wait);
    tankShotIsFinished = f;
    // Sends the turn given at the start of the wait, so the report names the turn of the shot even
    // if the battle has moved on.
    if (GameplayManager::instance) GameplayManager::instance->tellServerThatShotIsFinished(tankModel.playerId, turn);
}
