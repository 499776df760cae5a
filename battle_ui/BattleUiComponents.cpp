/*
 * Registers a factory for each battle screen component under the name used in layout data. Each
 * factory attaches its component to the object being built, and two of them also read a duration.
 * Registration has to precede loading a layout that uses these names.
 */
#include "battle_ui/BattleUiComponents.h"

#include "battle_ui/MatchResultPanel.h"
#include "battle_ui/TutorialBlackBackground.h"
#include "battle_ui/TutorialDialogueBox.h"
#include "battle_ui/TutorialHole.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

void BattleUiComponents::registerAll() {
    platform::UiComponents::registerType("MatchResultPanel", [](platform::GameObject& o, const nlohmann::json&) {
        o.addComponent<MatchResultPanel>();
    });
    platform::UiComponents::registerType("TutorialHole", [](platform::GameObject& o, const nlohmann::json& j) {
        auto* c = o.addComponent<TutorialHole>();
        // A missing key keeps the component's own default. The lookup needs j to be a JSON object.
        c->animationDuration = j.value("animationDuration", c->animationDuration);
    });
    platform::UiComponents::registerType("TutorialDialogueBox", [](platform::GameObject& o, const nlohmann::json& j) {
        auto* c = o.addComponent<TutorialDialogueBox>();
        c->animationDuration = j.value("animationDuration", c->animationDuration);
    });
    platform::UiComponents::registerType("TutorialBlackBackground", [](platform::GameObject& o, const nlohmann::json&) {
        o.addComponent<TutorialBlackBackground>();
    });
}
