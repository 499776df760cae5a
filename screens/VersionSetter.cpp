/*
 * Builds the version text and writes it once at start, so a later change of the console setting
 * does not show in the label.
 */
#include "screens/VersionSetter.h"

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

std::string VersionSetter::versionText() {
    std::string text = Constants::versionName;
    if (platform::Log::consoleEnabled()) text += " debug mode";
    return text;
}

void VersionSetter::start() {
    if (auto* label = getComponent<platform::Text>()) label->setText(versionText());
}
