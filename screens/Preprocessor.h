#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"

// Says in the log which build options this build has.
class Preprocessor : public platform::Component {
protected:
    void start() override {
        platform::Log::info("IS_GOOGLEPLAY");
        platform::Log::info("TUTORIAL_ENABLE");
    }
};
