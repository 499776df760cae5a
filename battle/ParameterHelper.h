#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <string>

// A holder of editor-set tuning values that lives across scenes. The first one registers as
// `instance`; a later one removes itself. The camera close-up reads a to e and angle.
class ParameterHelper : public platform::Component {
public:
    static platform::Ref<ParameterHelper> instance;

    // The close-up's values when the scene has no holder.
    struct CloseUp {
        float a = 0.6f, b = 0.5f, c = 1.2f, d = 1.0f, e = 0.3f, angle = 1.2f;
    };
    static CloseUp closeUp();

    int intParam = 0;
    float w = 0;
    // Close-up: first shake's magnitude (a) and fade-out (b), second shake's (c, d), the wait
    // before the death (e) and after it (angle).
    float a = CloseUp{}.a;
    float b = CloseUp{}.b;
    float c = CloseUp{}.c;
    float d = CloseUp{}.d;
    float e = CloseUp{}.e;
    float angle = CloseUp{}.angle;
    float power = 0;
    float v = 0;
    int easeType = 0;
    float ss = 0;
    bool boolParam = false;
    bool boolParam2 = false;
    std::string stringParam1;
    std::string stringParam2;
    platform::Vector2 vector2Param1;
    platform::Vector2 vector2Param2;
    int enemyShell = 0;
    int botLevel = 0;

protected:
    void awake() override;
    void onDestroy() override;
};
