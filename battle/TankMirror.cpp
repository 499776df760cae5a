/*
 * Flips the sprites first, then the muzzle point, and last adds the component that makes a later
 * call return early; sprite flips are toggled, so a second run would undo the first.
 */
#include "battle/TankMirror.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace {

void mirror(platform::Transform& t) {
    const platform::Vector2 s = t.localScale();
    t.setLocalScale({-s.x, s.y});
}

} // namespace

bool TankMirror::isFlipped(const platform::GameObject& tank) { return tank.getComponent<TankMirror>() != nullptr; }

void TankMirror::flip(platform::GameObject& tank) {
    if (isFlipped(tank)) return;
    for (auto* sprite : tank.getComponentsInChildren<platform::SpriteRenderer>(true)) sprite->flipX = !sprite->flipX;
    if (platform::Transform* cannon = tank.transform().getChild(0))
        if (platform::Transform* muzzle = cannon->getChild(0)) {
            const platform::Vector2 at = muzzle->localPosition();
            muzzle->setLocalPosition({-at.x, at.y});
            mirror(*muzzle);
            // The muzzle's negative scale reaches its children, so negating theirs restores the
            // total: -1 * -1 = 1.
            for (platform::Transform* c : muzzle->children()) mirror(*c);
        }
    tank.addComponent<TankMirror>();
}
