#pragma once

#include "screens/IRedDotNotif.h"
#include "screens/RedDotNotifType.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class Image;
}

// A red dot on a menu button or item: at start it takes the rule of its `type` and the image of its
// object, then shows the image exactly while the rule says so, checking every `loopRate` seconds (or
// once, with `doNotCheckInLoop`, and again when its owner asks). The loop ends for good when the
// dot's object is hidden or destroyed; `pauseCheck` holds it without ending it.
class RedDotNotifScript : public platform::Component {
public:
    static constexpr float DefaultLoopRate = 2;

    RedDotNotifType type = RedDotNotifType::BATTLE_BUTTON;
    bool doNotCheckInLoop = false;
    // The chest slot index for MENU_LOOTBOX, the shell id for NEW_SHELL.
    int intParameter = 0;
    float loopRate = DefaultLoopRate;
    std::unique_ptr<IRedDotNotif> redDotNotif;
    platform::Ref<platform::Image> redDotNotifImage;
    bool pauseCheck = false;

    // Asks the rule (false without one) and shows the image exactly when it says yes.
    bool checkToShowRedDotNotif();
    void setRedImageEnabled(bool enabled);
    void setPauseCheck(bool pause) { pauseCheck = pause; }

    // The rule of a type; null for a value that names none.
    static std::unique_ptr<IRedDotNotif> createStrategy(RedDotNotifScript& script);

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Routine checkLoop();
};
