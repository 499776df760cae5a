/*
 * Gives flying shells one component to reach the battle through, kept on the battle manager's
 * object. Once install has set the tanks' launch hook, a fired shell gets a ShellScript tied to
 * its shooter's link. Queries look the manager up on each call and answer with a neutral value
 * when there is none. Tanks are handed out as ShellTank links made on demand from their
 * controllers. Server requests take another path, through GameplayManager's static connection.
 */
#include "battle/ShellBattleLink.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/ShellTankLink.h"
#include "battle/TankController.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "shells/ShellScript.h"

namespace {

// Null for an empty reference or an object without a TankController. Otherwise the tank's link is
// created if it has none yet, so even a lookup may add a component.
ShellTank* linkOf(const platform::Ref<platform::GameObject>& object) {
    if (!object) return nullptr;
    auto* tank = object->getComponent<TankController>();
    return tank ? ShellTankLink::of(*tank) : nullptr;
}

// Objects that yield no link are skipped, so the result can be shorter than the input and its
// indexes need not match.
std::vector<ShellTank*> linksOf(const std::vector<platform::Ref<platform::GameObject>>& objects) {
    std::vector<ShellTank*> out;
    for (const auto& o : objects)
        if (ShellTank* t = linkOf(o)) out.push_back(t);
    return out;
}

// An effect made from a template, removed after `seconds`; nothing when the template is missing.
void showEffect(const char* path, platform::Vector2 position, float seconds) {
    // The template is looked up with its extension, as in "ShellEffects/CriticalHit.json", but
    // instantiated by the bare path.
    if (!platform::Resources::filePath(std::string(path) + ".json")) return;
    if (platform::GameObject* effect = platform::Resources::instantiate(path, position)) platform::destroy(effect, seconds);
}

} // namespace

void ShellBattleLink::install() {
    // The hook is one static slot shared by the tanks, so installing again just replaces it.
    // TankController::shoot calls it after placing the shell and before adding the force, so the
    // script is attached before the shell is pushed.
    TankController::shellLaunched = [](platform::GameObject& shell, const std::shared_ptr<AbsShell>& kind,
                                       TankController& shooter, platform::Vector2 muzzle, float rotation,
                                       platform::Vector2 force) {
        // The battle's link is made first, so it already exists when the script is attached.
        if (GameplayManager::instance) of(*GameplayManager::instance);
        ShellScript* script = ShellScript::attach(shell, kind, ShellTankLink::of(shooter));
        // Keeps the launch values as they were at the muzzle, since the shell's own transform
        // changes in flight.
        script->shellHelper = ShellHelper(muzzle, rotation, force);
    };
}

ShellBattleLink* ShellBattleLink::of(GameplayManager& manager) {
    platform::GameObject& object = manager.gameObject();
    // Repeated calls give the same component, so a battle keeps a single link however many shells
    // are fired.
    if (auto* link = object.getComponent<ShellBattleLink>()) return link;
    return object.addComponent<ShellBattleLink>();
}

// Works because `of` puts the link on the same object as the manager. Nothing is cached, so the
// callers check for null each time.
GameplayManager* ShellBattleLink::manager() const { return getComponent<GameplayManager>(); }

int ShellBattleLink::getRemainingTurnsCount() const {
    const GameplayManager* m = manager();
    return m ? m->getRemainingTurnsCount() : 0;
}

bool ShellBattleLink::isTutorial() const {
    const GameplayManager* m = manager();
    return m && m->isTutorial;
}

bool ShellBattleLink::isTurboMode() const {
    const GameplayManager* m = manager();
    return m && m->gameplayHud().isTurboMode();
}

int ShellBattleLink::eachTeamPlayerCount() const {
    // Without battle details the fight counts as one against one.
    return BattleDetails::instance ? BattleDetails::instance->getEachTeamPlayerCount() : 1;
}

platform::Vector2 ShellBattleLink::halfOfScreenSize() const {
    const GameplayManager* m = manager();
    return m ? m->halfOfScreenSize : platform::Vector2{};
}

bool ShellBattleLink::checkIfEveryTanksShotIsFinished() const {
    const GameplayManager* m = manager();
    // No manager reads as "not finished", so a missing battle is not taken for a completed turn.
    return m && m->checkIfEveryTanksShotIsFinished();
}

void ShellBattleLink::stampGround(platform::Vector2 position, platform::Vector2 size) {
    if (GameplayManager* m = manager()) m->stampGround(position, size);
}

void ShellBattleLink::addDestruction(platform::Vector2 position, platform::Vector2 size) {
    GameplayManager* m = manager();
    if (!m) return;
    // The engine's vectors are converted to the protocol's own vector type before the manager gets
    // the record.
    GameplayManager::Destruction d;
    d.Position = common::duneforge::GameVector2(position.x, position.y);
    d.Size = common::duneforge::GameVector2(size.x, size.y);
    m->addDestruction(d);
}

void ShellBattleLink::shellExploded(platform::Vector2 position, int radius) {
    GameplayManager* m = manager();
    if (m && m->playingGround) m->playingGround->shellExploded(position, radius);
}

std::vector<ShellTank*> ShellBattleLink::enemies() const {
    const GameplayManager* m = manager();
    return m ? linksOf(m->enemies) : std::vector<ShellTank*>{};
}

std::vector<ShellTank*> ShellBattleLink::teammates() const {
    const GameplayManager* m = manager();
    return m ? linksOf(m->teammates) : std::vector<ShellTank*>{};
}

ShellTank* ShellBattleLink::player() const {
    const GameplayManager* m = manager();
    return m ? linkOf(m->player) : nullptr;
}

ShellTank* ShellBattleLink::tankOn(const platform::GameObject& object) const {
    auto* tank = object.getComponent<TankController>();
    return tank ? ShellTankLink::of(*tank) : nullptr;
}

void ShellBattleLink::shakeCamera(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    GameplayManager* m = manager();
    platform::CameraShake* shake = platform::CameraShake::instance();
    // An existing shake is reused. Otherwise one is added to the battle camera's object, and with
    // no camera either the request is dropped.
    if (!shake && m && m->battleCamera) shake = m->battleCamera->gameObject().addComponent<platform::CameraShake>();
    if (shake) shake->shakeOnce(magnitude, roughness, fadeInTime, fadeOutTime);
}

void ShellBattleLink::showCriticalHitVfx(platform::Vector2 position, float seconds) {
    showEffect(criticalHitVfx, position, seconds);
}

void ShellBattleLink::showDamageDoublerEffect(platform::Vector2 position, float seconds) {
    showEffect(damageDoublerEffect, position, seconds);
}

void ShellBattleLink::doSomeThingAfterConnected(std::function<void()> action) {
    // Without a connection the action is dropped, not kept for later.
    if (GameplayManager::connection) GameplayManager::connection->doSomeThingAfterConnected(std::move(action));
}

void ShellBattleLink::sendTakenDailyMissionCriticalHit() {
    // The connection can be there without a network service, so both are checked before sending.
    if (GameplayManager::connection)
        if (auto* service = GameplayManager::connection->networkService()) service->SendTakenDailyMissionCriticalHit();
}

void ShellBattleLink::sendTakenDailyMissionDamageDoubler() {
    if (GameplayManager::connection)
        if (auto* service = GameplayManager::connection->networkService()) service->SendTakenDailyMissionDamageDoubler();
}
