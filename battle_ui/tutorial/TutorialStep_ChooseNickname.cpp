/*
 * Reads the name from the panel on OK, sends it to the server and stores it once the server has
 * accepted it. The step advances right after sending, so the reply arrives while the tutorial is
 * already further on. That is why the listener holds the step weakly and the sent name is kept in
 * the step.
 */
#include "battle_ui/tutorial/TutorialStep_ChooseNickname.h"

#include "battle_ui/UIManagerGameplay.h"
#include "data/DataPersistanceUtility.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "net/NewNetworkService.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cctype>

// A missing link gives an empty text, which counts as blank, so OK then shows the invalid-name
// notice.
std::string TutorialStep_ChooseNickname::typedName() const {
    platform::Transform* focus = createdPanel ? createdPanel->transform().getChild(0) : nullptr;
    platform::Transform* input = focus ? focus->getChild(1) : nullptr;
    auto* field = input ? input->gameObject().getComponent<platform::InputField>() : nullptr;
    return field ? field->text() : std::string();
}

// True for an empty text too. The unsigned char matters: isspace is undefined for negative values,
// which the bytes of non-ASCII letters can be.
bool TutorialStep_ChooseNickname::isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void TutorialStep_ChooseNickname::onPanelOkClicked() {
    if (isCompleting()) return;
    const std::string name = typedName();
    if (isBlank(name)) {
        if (UIManagerGameplay* hud = UIManagerGameplay::instance.get())
            hud->showSuccessOrFailurePanel(false, invalidNameText);
        return;
    }
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) {
        sentName_ = name;
        std::weak_ptr<AbsTutorialStep> self = weak_from_this();
        // Listening starts before the send, so the reply cannot come too early to be heard.
        reply_ = service->OnChangeUsernameDataReady.listen([self](const common::duneforge::ChangeUsernameRes& res) {
            if (auto step = self.lock()) static_cast<TutorialStep_ChooseNickname&>(*step).onChangeUsername(res);
        });
        service->SendChangeUsername(name);
    } else {
        platform::Log::error("Tutorial: no connection to send the chosen name");
    }
    advanceAtOnce();
}

void TutorialStep_ChooseNickname::onChangeUsername(const common::duneforge::ChangeUsernameRes& res) {
    // One reply settles the request; later ones are no longer listened to.
    reply_.reset();
    if (!res.Result) {
        platform::Log::errorf("Tutorial: the server refused the chosen name: {}", res.Message.value_or(""));
        return;
    }
    PlayerPropsManager::setUsername(sentName_);
    PlayerPropsManager::updateTextSetters();
    DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::changedUsername);
}
