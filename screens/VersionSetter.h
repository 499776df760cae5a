#pragma once

#include "platform/core/Component.h"

#include <string>

// The version label: the application's version text, and " debug mode" while the log goes to the console.
class VersionSetter : public platform::Component {
public:
    static std::string versionText();

protected:
    void start() override;
};
