#pragma once

#include "ShellFixture.h"

#include <memory>
#include <string>
#include <vector>

// The shell battle with weapon stats for every shell (so each hit and splash counts) and helpers to
// fire a catalogue shell as the server's shot echo would and to find the projectiles of a kind.
class KindBattleFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const auto& shell : resources->shells) {
            Weapon w;
            w.id = shell->id;
            w.damage = 20;
            w.damageR = 300; // a reach of 3 with the default divider
            w.childDamage = 8;
            w.grandChildDamage = 4;
            resources->gameDetails.weapons.push_back(w);
        }
        resources->editShells();
    }

    template <class Kind>
    std::shared_ptr<Kind> kindOf(const std::string& assetName) const {
        return std::dynamic_pointer_cast<Kind>(resources->getShellAsset(assetName));
    }

    // Fires the asset from the tank as the server's shot echo would.
    void fire(const std::string& assetName, int shooter = playerId, float angle = 60, int power = 4800) {
        TankController* t = tank(shooter);
        t->setSelectedShell(resources->getShellAsset(assetName));
        t->setInputs(static_cast<float>(power), angle, false);
        t->shoot();
    }
    // The live projectiles of an asset, in creation order.
    static std::vector<ShellScript*> projectiles(const std::string& assetName) {
        std::vector<ShellScript*> out;
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true))
            if (s->shell && s->shell->assetName == assetName) out.push_back(s);
        return out;
    }
    // The projectiles of the asset not in `seen` yet, which are added to it (a gone one never
    // matches, so a new object at a reused address counts as new).
    static std::vector<ShellScript*> newOnes(const std::string& assetName, std::vector<platform::Ref<ShellScript>>& seen) {
        std::vector<ShellScript*> fresh;
        for (ShellScript* s : projectiles(assetName)) {
            bool known = false;
            for (const auto& r : seen) known = known || r.get() == s;
            if (known) continue;
            seen.emplace_back(s);
            fresh.push_back(s);
        }
        return fresh;
    }
    // A stand-in piece of ground for contacts handed to a kind by hand.
    static platform::GameObject* groundPiece() {
        auto* g = platform::GameObject::create("GroundPiece");
        g->tag = ShellScript::groundTag;
        return g;
    }
    // Steps until the condition holds; the game time it took, or -1 after `limit` seconds.
    double secondsUntil(const std::function<bool()>& done, double limit = 15) {
        const double start = engine->time();
        return stepUntil(done, limit) ? engine->time() - start : -1;
    }
};
