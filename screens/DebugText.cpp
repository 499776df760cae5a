/*
 * Copies the label on the same object; without one nothing happens.
 */
#include "screens/DebugText.h"

#include "data/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void DebugText::copyToClipboard() {
    if (auto* label = getComponent<platform::Text>()) Utility::CopyToClipboard(label->text());
}
