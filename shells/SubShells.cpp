/*
 * Makes sub-shells and effects for the splitting kinds. A caller looks a kind up by name with
 * find, then passes it to one of the two spawn methods, which share make and differ only in how
 * they set the body moving. Failures travel as null from find through make to the caller, so a
 * missing asset costs the sub-shells and does not stop the parent's own sequence.
 */
#include "shells/SubShells.h"

#include "shells/ShellTemplates.h"

#include "data/GameResourcesHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellScript.h"

std::shared_ptr<AbsShell> SubShells::find(const std::string& assetName) {
    std::shared_ptr<AbsShell> kind;
    // An empty name skips the lookup but is logged like an unknown one, so kinds with an optional
    // sub-shell should test the name first.
    if (GameResourcesHolder::instance && !assetName.empty())
        kind = GameResourcesHolder::instance->getShellAsset(assetName);
    if (!kind) platform::Log::errorf("Sub-shell asset '{}' is not loaded", assetName);
    return kind;
}

namespace {

ShellScript* make(ShellScript* parent, const std::shared_ptr<AbsShell>& kind, platform::Vector2 position,
                  float rotation, ShellTank* shooter) {
    if (!kind) return nullptr;
    // The parent changes layer before the sub-shell exists, since the new one starts inside it and
    // would otherwise touch it.
    if (parent) SubShells::keepApart(*parent);
    ShellScript* sub = ShellScript::create(kind, position, rotation, shooter);
    if (sub) SubShells::keepApart(*sub);
    return sub;
}

} // namespace

void SubShells::keepApart(ShellScript& projectile) { ShellTemplates::putOnShellLayer(projectile.gameObject()); }

ShellScript* SubShells::spawn(ShellScript* parent, const std::shared_ptr<AbsShell>& kind, platform::Vector2 position,
                              float rotation, ShellTank* shooter, platform::Vector2 force) {
    ShellScript* sub = make(parent, kind, position, rotation, shooter);
    if (sub)
        if (platform::Rigidbody2D* body = sub->body()) body->addForce(force);
    return sub;
}

ShellScript* SubShells::spawnWithVelocity(ShellScript* parent, const std::shared_ptr<AbsShell>& kind,
                                          platform::Vector2 position, float rotation, ShellTank* shooter,
                                          platform::Vector2 velocity) {
    ShellScript* sub = make(parent, kind, position, rotation, shooter);
    if (sub)
        if (platform::Rigidbody2D* body = sub->body()) body->setVelocity(velocity);
    return sub;
}

platform::GameObject* SubShells::effect(const std::string& path, platform::Vector2 position, float seconds) {
    // An empty path is a normal way to have no effect, so it returns null without a log line.
    if (path.empty()) return nullptr;
    platform::GameObject* made = platform::Resources::instantiate(path, position);
    if (!made) return nullptr;
    // Effects appear upright whatever rotation the template was saved with.
    made->transform().setRotation(0);
    // With 0 or less the caller owns the removal: the volcano destroys its smoke later, while the
    // wall is left standing.
    if (seconds > 0) platform::destroy(made, seconds);
    return made;
}
