#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <vector>

class ShellTank;

// The longer it flies, the bigger its blast: at its first contact the whole seconds of flight k pick
// the crater (`deformerSizes`[k], at most index 4), give the kind factor (at least 1) and the wait
// before the report (k x `turnChangeTime`), and k - 1 harmless extra blasts follow 0.8 s apart.
// The crater size and the wait are written into the shared asset.
class Shell_GreenSquare : public ShellKind {
public:
    static constexpr int sizeCount = 5;
    static constexpr float extraBlastInterval = 0.8f;
    static constexpr float extraBlastSpreadX = 2;
    static constexpr float extraBlastSpreadY = 1;

    std::vector<platform::Vector2> deformerSizes;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The explosion sound, the hit effect at `position` and a camera shake.
    void createAndDestroyHitVfx(ShellTank* shooter, platform::Vector2 position);

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("deformerSizes", &Shell_GreenSquare::deformerSizes));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Vector2 sizeFor(int wholeSeconds) const;
    platform::Routine growIE(platform::Ref<ShellScript> createdShell);
    platform::Routine createExplosionsAndExplodeShellIE(platform::Ref<ShellScript> createdShell,
                                                        platform::Ref<platform::GameObject> collision,
                                                        platform::Ref<platform::Collider2D> collider2D);
};
