/*
 * Creates the services that outlast the loading scene, then the network connector and the screen
 * it reports to. Services that need each other's data are joined by callbacks that look up the
 * instance when called, so they hold no pointer to it. The loading layout is searched by path and
 * its nodes are handed to the connector. The privacy prompt is built last, whether or not the
 * layout loaded.
 */
#include "app/LoadingScene.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/VideoAdManager.h"
#include "net/NewNetworkConnector.h"
#include "screens/PrivacyPolicy.h"
#include "screens/TextSetter.h"
#include "net/ServerErrorMessageBox.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/PreferenceStoreFlusher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "services/FirebaseInit.h"
#include "services/LocalNotificationManager.h"
#include "services/MusicManager.h"
#include "services/ServerLink.h"
#include "services/SettingManager.h"
#include "services/SfxHolder.h"

namespace {

// Gives null both when the path is absent and when the node has no T, so a changed layout shows up
// as an unset field and not as a failure here.
template <class T>
T* find(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

platform::GameObject* node(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Fills the connector's screen fields from the loaded layout. The paths start below the layout's
// root and must match its node names exactly; a renamed node leaves its field null without any
// message.
void wireScreen(NewNetworkConnector& c, platform::GameObject& ui) {
    c.progressFill = find<platform::Image>(ui, "ProgressBar/Fill");
    c.percentText = find<platform::Text>(ui, "ProgressBar/Percent");
    c.progressText = find<platform::Text>(ui, "Caption");
    c.loginOrContinueAsGuestPanel = node(ui, "LoginOrGuestPanel");
    c.loginPanel = node(ui, "LoginPanel");
    c.usernameInput = find<platform::InputField>(ui, "LoginPanel/Box/Username");
    c.passwordInput = find<platform::InputField>(ui, "LoginPanel/Box/Password");
    c.recoverPasswordEmailInput = find<platform::InputField>(ui, "LoginPanel/Box/Email");
    c.resultPanel = node(ui, "ResultPanel");
    c.resultText = find<platform::Text>(ui, "ResultPanel/Box/Message");
    c.newVersionAvailablePanel = node(ui, "NewVersionAvailablePanel");
    c.newVersionAvailableText = find<platform::Text>(ui, "NewVersionAvailablePanel/Box/Message");
    c.forceUpdatePanel = node(ui, "ForceUpdatePanel");
    c.forceUpdateText = find<platform::Text>(ui, "ForceUpdatePanel/Box/Message");
    c.underMaintenancePanel = node(ui, "UnderMaintenancePanel");
    c.underMaintenanceText = find<platform::Text>(ui, "UnderMaintenancePanel/Box/Message");
    // The layout supplies the box's nodes and this code adds its behaviour. The inner paths start
    // at the box itself, so "Box/Message" here means "MessageBox/Box/Message" from the root.
    // Without the node the connector's messageBox is not assigned.
    if (platform::GameObject* box = node(ui, "MessageBox")) {
        auto* messageBox = box->addComponent<ServerErrorMessageBox>();
        messageBox->text = find<platform::Text>(*box, "Box/Message");
        messageBox->button = find<platform::Button>(*box, "Box/Button");
        c.messageBox = messageBox;
    }
    // Stored as a factory: the panel is loaded when the connector calls this, below the parent it
    // passes, so the panel can appear outside the loading screen. The lambda captures nothing and
    // so does not depend on this layout staying alive.
    c.forceLogoutPanel = [](platform::Transform& parent) {
        return platform::UiLayout::load("Screens/ForceLogoutPanel", &parent);
    };
}

} // namespace

void LoadingScene::build(platform::Scene&) {
    // Long-lived services; they move to the scene that survives loads.
    auto* services = platform::GameObject::create("GameAnalytics");
    services->addComponent<GameAnalyticsScript>();
    services->addComponent<platform::PreferenceStoreFlusher>();
    platform::GameObject::create("GameResourcesHolder")->addComponent<GameResourcesHolder>();
    platform::GameObject::create("PlayerPropsManager")->addComponent<PlayerPropsManager>();
    // Error events and the first-start report carry the account's id (0 until it arrives).
    GameAnalyticsScript::setPlayerIdSource([] {
        // Both tests are needed, since the manager can exist before its player does; either gap
        // gives 0.
        const PlayerPropsManager* props = PlayerPropsManager::instance.get();
        return props && props->player ? props->player->id : 0;
    });
    // Lets the player data have the bound labels redrawn through a plain callback.
    PlayerPropsManager::setLabelRefresher(&TextSetter::refreshAll);
    platform::GameObject::create("VideoAdManager")->addComponent<VideoAdManager>();
    platform::GameObject::create("MenuAndGameplayCommonThings")->addComponent<MenuAndGameplayCommonThings>();

    auto* outside = platform::GameObject::create("OutsideServices");
    outside->addComponent<SettingManager>();
    outside->addComponent<LocalNotificationManager>();
    outside->addComponent<FirebaseInit>();
    // Each on its own object: the effects holder takes the audio sources of its object as its own.
    platform::GameObject::create("MusicManager")->addComponent<MusicManager>();
    platform::GameObject::create("SfxHolder")->addComponent<SfxHolder>();

    auto* connector = platform::GameObject::create("NewNetworkConnector")->addComponent<NewNetworkConnector>();
    // The service is fetched through the connector at each request. The link therefore follows a
    // service that is created or replaced later, and gives null while there is no connector or no
    // service.
    ServerLink::install([] {
        return NewNetworkConnector::instance ? NewNetworkConnector::instance->networkService.get() : nullptr;
    });
    // If the layout fails to load, the connector still exists but none of its screen fields are
    // bound.
    if (platform::GameObject* ui = platform::UiLayout::load("Screens/Loading")) wireScreen(*connector, *ui);
    // Shown over every scene until the player accepts it once.
    PrivacyPolicy::build();
}
