/*
 * Stamps the engine's clock each time the hint is shown or hidden.
 */
#include "battle_ui/LowMotorPanel.h"

#include "platform/core/Time.h"

void LowMotorPanel::onEnable() { timeEnabled = platform::Time::time(); }

void LowMotorPanel::onDisable() { timeDisabled = platform::Time::time(); }
