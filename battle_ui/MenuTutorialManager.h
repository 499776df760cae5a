#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

class AbsTutorialStep;
namespace platform {
class Transform;
}

// The menu's two one-time hints for new players: the one-versus-one battle at the first levels and the
// armory a little later. Each shows until its OK was pressed once, which a sealed preference flag
// records. Per scene: each new copy takes over `instance`.
class MenuTutorialManager : public platform::Component {
public:
    static platform::Ref<MenuTutorialManager> instance;
    static constexpr const char* playOneVsOneAsset = "Tutorial/playOneVsOne";
    static constexpr const char* useArmoryAsset = "Tutorial/useArmory";
    // The menu layout's root, under which the hint panels go.
    static constexpr const char* menuCanvasName = "MenuCanvas";
    static constexpr int lastOneVsOneLevel = 2;
    static constexpr int firstArmoryLevel = 3;
    static constexpr int lastArmoryLevel = 5;

    std::shared_ptr<AbsTutorialStep> playOneVsOne;
    std::shared_ptr<AbsTutorialStep> useArmory;

    // The menu scene's hint manager with the two hint assets.
    static MenuTutorialManager* build();

    // Called when the menu scene starts.
    void showMenuTutorials();
    // The hint panels' OK buttons.
    void playOneVsOneOkClicked();
    void useArmoryOkClicked();
    void stepPassed(const std::string& stepName, const std::string& stepNameForSaving);
    static bool isTutorialStepPassed(const std::string& stepName);

    // The menu's main canvas (the layout's root).
    platform::Transform* menuCanvas() const;

protected:
    void awake() override;
    void onDestroy() override;
};
