#include "screens/ScreenComponents.h"

#include "screens/DebugText.h"
#include "screens/GameObjectDisabler.h"
#include "screens/LoadingText.h"
#include "screens/PanelBackScript.h"
#include "screens/PlaySfxEvent.h"
#include "screens/Preprocessor.h"
#include "screens/Rotate.h"
#include "screens/SetMeshSortingOrder.h"
#include "screens/TankSizeEdit.h"
#include "screens/TextSetter.h"
#include "screens/VersionSetter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace {

using json = nlohmann::json;

// A component without parameters.
template <class T>
void plain(const char* type) {
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const json&) { o.addComponent<T>(); });
}

} // namespace

void ScreenComponents::registerAll() {
    using platform::UiComponents;
    UiComponents::registerType("TextSetter", [](platform::GameObject& o, const json& j) {
        o.addComponent<TextSetter>()->fieldName = j.value("fieldName", std::string());
    });
    UiComponents::registerType("PanelBackScript", [](platform::GameObject& o, const json& j) {
        auto* p = o.addComponent<PanelBackScript>();
        p->dontDoAnythingOnbackPressed = j.value("dontDoAnythingOnbackPressed", false);
        p->disableOnBackPressed = j.value("disableOnBackPressed", true);
    });
    UiComponents::registerType("TankSizeEdit", [](platform::GameObject& o, const json& j) {
        o.addComponent<TankSizeEdit>()->isBattleTab = j.value("isBattleTab", false);
    });
    plain<LoadingText>("LoadingText");
    plain<VersionSetter>("VersionSetter");
    plain<GameObjectDisabler>("GameObjectDisabler");
    plain<PlaySfxEvent>("PlaySfxEvent");
    plain<Rotate>("Rotate");
    plain<SetMeshSortingOrder>("SetMeshSortingOrder");
    plain<DebugText>("DebugText");
    plain<Preprocessor>("Preprocessor");
}
