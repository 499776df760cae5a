#pragma once

#include "ShellFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "shells/ShellKind.h"

#include <functional>
#include <string>
#include <vector>

// The shell battle with watches on one projectile's life, for the kinds that move, bounce and split.
class MoverFixture : public ShellFixture {
protected:
    // Steps frames while the projectile lives (at most `seconds`), calling `each` after every frame
    // in which it still exists. Returns the game time at which it was gone (or -1).
    double watch(const platform::Ref<ShellScript>& shell, const std::function<void(ShellScript&)>& each,
                 double seconds = 10) {
        const double end = engine->time() + seconds;
        while (engine->time() < end) {
            engine->step();
            if (!shell) return engine->time();
            each(*shell);
        }
        return -1;
    }

    // Every live projectile whose object name starts with `prefix`.
    static std::vector<ShellScript*> projectilesNamed(const std::string& prefix) {
        std::vector<ShellScript*> out;
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true))
            if (s->gameObject().name.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    static std::vector<ShellScript*> projectilesOf(const std::shared_ptr<AbsShell>& kind) {
        std::vector<ShellScript*> out;
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true))
            if (s->shell && s->shell->assetName == kind->assetName) out.push_back(s);
        return out;
    }

    // The enemy tank's object and its bullet ids so far.
    platform::GameObject& enemyObject() const { return tank(enemyId)->gameObject(); }
    const std::vector<std::string>& enemyIds() const { return tank(enemyId)->damages; }

    // The weapons table's row for a shell id (made when missing).
    Weapon& weaponRow(int id) {
        auto& weapons = resources->gameDetails.weapons;
        for (auto& w : weapons)
            if (w.id == id) return w;
        weapons.push_back(Weapon{});
        weapons.back().id = id;
        return weapons.back();
    }
};
