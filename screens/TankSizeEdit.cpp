/*
 * Picks a scale from the screen's aspect once at start; later size changes have no effect.
 */
#include "screens/TankSizeEdit.h"

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"

// At r = 2 the battle tab gets 2 * 15 / 1.5 = 20, other tabs 2 * 0.8 / 1.5, about 1.07.
std::optional<float> TankSizeEdit::scaleFor(float r, bool isBattleTab) {
    if (isBattleTab) {
        if (r > 1.8f) return r * 15 / 1.5f;
        return std::nullopt;
    }
    if (r > 1.5f && r < 1.8f) return r * 0.9f / 1.5f;
    if (r >= 1.8f) return r * 0.8f / 1.5f;
    return std::nullopt;
}

void TankSizeEdit::start() {
    const platform::Device::Screen screen = platform::Device::screen();
    // Guards the division below.
    if (screen.height <= 0) return;
    const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (const auto scale = scaleFor(r, isBattleTab)) transform().setLocalScale({*scale, *scale});
}
