#pragma once

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "protocol/game/BattleRecords.h"

#include <string>

// A plain projectile for battle tests: on touching the ground (or falling out of the world) it cuts a
// 1 x 1 crater, files it with the battle, takes `damage` from every tank within `reach` of the impact,
// and ends its shooter's shot.
class CraterShell : public platform::Component {
public:
    platform::Ref<TankController> shooter;
    int turn = 0;
    float damage = 0;
    float reach = 1.2f;

    // Attaches one to every shell a tank launches.
    static void hookAll(float damage = 0) {
        damage_ = damage;
        TankController::shellLaunched = [](platform::GameObject& shell, const std::shared_ptr<AbsShell>&,
                                           TankController& shooter, platform::Vector2, float, platform::Vector2) {
            auto* s = shell.addComponent<CraterShell>();
            s->shooter = &shooter;
            s->damage = damage_;
            s->turn = GameplayManager::instance->getRemainingTurnsCount();
            ++launched;
        };
    }
    static inline int launched = 0;

protected:
    void update() override {
        const platform::Vector2 p = transform().position();
        const bool ground = platform::Physics2D::overlapCircle(p, 0.15f, 512) != nullptr;
        if (!ground && p.y > -20) return;
        auto* m = GameplayManager::instance.get();
        m->stampGround(p, {1, 1});
        common::duneforge::Destruction d;
        d.Position = common::duneforge::GameVector2(p.x, p.y);
        d.Size = common::duneforge::GameVector2(1, 1);
        m->addDestruction(d);
        if (damage > 0)
            for (TankController* t : m->getAllTanks())
                if ((t->transform().position() - p).magnitude() <= reach) t->damage(damage, true, gameObject().name);
        if (shooter) shooter->setTankShotIsFinished(true, 0.5f, turn);
        platform::destroy(&gameObject());
    }

private:
    static inline float damage_ = 0;
};
