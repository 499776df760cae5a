/*
 * Finds the tank belonging to a touched object: `of` looks on the object itself, while
 * `ofOrParent` climbs one level at most, so a grandparent's tank gives null.
 */
#include "shells/ShellTank.h"

#include "platform/core/GameObject.h"

platform::Vector2 ShellTank::position() const { return transform().position(); }

const std::string& ShellTank::tankTag() const { return gameObject().tag; }

ShellTank* ShellTank::of(const platform::GameObject& object) { return object.getComponent<ShellTank>(); }

ShellTank* ShellTank::ofOrParent(const platform::GameObject& object) {
    if (ShellTank* t = of(object)) return t;
    if (const platform::Transform* parent = object.transform().parent()) return of(parent->gameObject());
    return nullptr;
}
