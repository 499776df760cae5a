#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace platform {
class Transform;
}

// What the connection driver needs of the screen controller of the menu or battle scene: the
// connection-lost panel, the battle's wifi icon, the top canvas for the forced-logout panel, and the
// refresh when fresh account data arrives. The controller registers itself when its scene starts.
class ConnectionScreen {
public:
    virtual ~ConnectionScreen() = default;

    // The menu: its connection-lost panel; the battle: the wifi icon and the connection-lost panel.
    virtual void showConnectionLostPanel(bool show) = 0;
    // The battle shows its wifi icon at once on a loss; the menu has none.
    virtual void showConnectionErrorIcon() {}
    // The canvas under which the forced-logout panel is made.
    virtual platform::Transform* topCanvas() = 0;
    // The initial data arrived while this screen is open.
    virtual void refreshAfterInitialData() {}

    // `controller` (a component that is a ConnectionScreen) serves the scene of that name until it ends.
    static void registerFor(std::string_view sceneName, platform::Component* controller);
    // The live controller registered for the scene, or null.
    static ConnectionScreen* of(std::string_view sceneName);
};
