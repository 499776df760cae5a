#pragma once

#include "battle/GameplayHud.h"
#include "net/ConnectionScreen.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Canvas;
class GameObject;
class Text;
} // namespace platform

// The battle scene's screen controller: here its top canvas, the wifi icon and the connection-lost panel,
// as the connection driver reaches them, and of the battle's screen the turn timer. Per scene: each new copy takes over `instance` when its scene
// starts.
class UIManagerGameplay : public platform::Component, public ConnectionScreen, public GameplayHud {
public:
    static platform::Ref<UIManagerGameplay> instance;

    platform::Ref<platform::GameObject> connectionErrorWifiIcon;
    platform::Ref<platform::GameObject> connectionLostPanel;
    platform::Ref<platform::Canvas> mainCanvas;
    platform::Ref<platform::Text> turnTimerText;

    void showConnectionLostPanel(bool show) override;
    void showConnectionErrorIcon() override;
    platform::Transform* topCanvas() override;

    // The seconds left, whole, rounded up.
    void setTurnTimerText(float seconds) override;

protected:
    void start() override;
};
