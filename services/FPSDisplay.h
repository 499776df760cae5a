#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class Text;
}

// A frame-time overlay: a grey label across the top of the screen with the smoothed frame time and
// the frame rate. It switches itself off when it starts; enable it to show it.
class FPSDisplay : public platform::Component {
public:
    static constexpr float smoothing = 0.1f;
    static constexpr int heightPercent = 3;

    float deltaTime = 0; // smoothed frame time, seconds

    // "16.7 ms (60 fps)"
    static std::string text(float deltaTime);
    platform::Text* label() const;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    platform::Ref<platform::GameObject> overlay_;
};
