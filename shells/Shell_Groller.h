#pragma once

#include "data/JsonRecord.h"
#include "shells/Shell_Roller.h"

// A roller that grows while it rolls: its scale, crater (`vector2Helper1`) and kind factor
// (`floatHelper1`) grow with the roll, and it ends in the immediate blast instead of the plain one.
class Shell_Groller : public Shell_Roller {
public:
    static constexpr float spinShare = 0.6f;
    static constexpr float growRate = 0.5f;
    // From this scale on the big hit effect shows.
    static constexpr float bigHitScale = 1.5f;

    std::string smallHitVfx;
    std::string bigHitVfx;

    void onInstantiated(ShellScript& createdShell) override;

    // The immediate blast with the grown crater and factor, and the given effect.
    void explodeCreatedShell(ShellScript& createdShell, platform::GameObject* collision,
                             platform::Collider2D* collider2D, const std::string& vfx);

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple_cat(Shell_Roller::jsonFields(),
                              std::tuple(JsonRecord::field("smallHitVfx", &Shell_Groller::smallHitVfx),
                                         JsonRecord::field("bigHitVfx", &Shell_Groller::bigHitVfx)));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;
    float spinFactor() const override { return spinShare; }
    float rollStepLength() const override;
    void explodeOnTank(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;
    void startRolling(ShellScript& createdShell, platform::GameObject* collision,
                      platform::Collider2D* collider2D) override;
    void rollEnded(ShellScript& createdShell, platform::GameObject* collision,
                   platform::Collider2D* collider2D) override;

    platform::Routine growIE(platform::Ref<ShellScript> createdShell);
};
