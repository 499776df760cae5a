/*
 * Follows the start-up road from the first connection to the menu by its progress captions, the
 * requests the server records and the panels that open. The captions are read from the log, where
 * the fixture keeps each line with its game time, so both their order and the moment of the scene
 * change can be checked. The version status set on the server before a start decides whether the
 * client goes on, waits for the player or stops.
 */
#include "StartupFixture.h"

#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/DataPersistanceUtility.h"
#include "menu/UIManagerMenu.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/InitialDataMessages.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

using common::duneforge::AuthenticationArgs;
using common::duneforge::VersionStatus;

namespace {

// Union keys of the requests the tests look for.
constexpr int VersionCheck = 13, Register = 1, Login = 3, Authentication = 5, InitialData = 11, Reconnect = 36,
              SessionLength = 135, SaveResourceFlow = 136;

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, StartsUpToTheMenuWithTheCaptionsInOrder) {
    startClient();
    ASSERT_TRUE(pump([this] { return logged("85% "); }));
    const double at85 = *timeOf("85% ");
    EXPECT_EQ(progress(), (std::vector<std::string>{"10% اتصال به سرور", "20% بررسی نسخه", "35% ورود به بازی",
                                                     "55% دریافت اطلاعات حساب", "85% درحال بارگذاری"}));
    EXPECT_EQ(connector().percentText->text(), "85%");
    EXPECT_EQ(connector().progressText->text(), "درحال بارگذاری");
    // The answer came at once: the connection did not wait for the 5 s path.
    EXPECT_LT(*timeOf("20% "), NewNetworkConnector::LookupWait);

    // Pumping may have run some frames past the 85% line, so the wait is reckoned from that line's
    // logged time and not from now. It ends 0.05 s short of the menu delay, still in the loading
    // scene, and the next 0.1 s crosses it.
    advance(at85 + NewNetworkConnector::MenuDelay - 0.05 - engine->time());
    EXPECT_EQ(scene(), SceneTable::Loading);
    advance(0.1);
    EXPECT_EQ(scene(), SceneTable::Menu);
    EXPECT_TRUE(logged("Loading scene 01_Menu"));
    EXPECT_EQ(progress().back(), "100% درحال بارگذاری");
    // A first start reports the starting coins and gems once the account is in.
    EXPECT_EQ(receivedKeys(), (std::vector<int>{VersionCheck, Register, Login, Authentication, InitialData,
                                                SaveResourceFlow, SaveResourceFlow}));

    // The account is in the data layer, and the menu's refreshes are not called outside the menu.
    ASSERT_TRUE(PlayerPropsManager::instance);
    EXPECT_EQ(PlayerPropsManager::instance->player->id, server->playerIdOf(*PlayerPropsManager::getUsername()));
    // The stored address is the endpoint's.
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::serverPort), server->gamePort());
}

TEST_F(StartupTest, ASecondRunLogsInAsTheStoredUser) {
    startClient();
    ASSERT_TRUE(reachMenu());
    const auto stored = PlayerPropsManager::getUsername();
    ASSERT_TRUE(stored);
    // Without this, lastReceived could return the first run's authentication and the test would
    // pass on old data.
    server->clearReceived();

    // The stores and the server outlive the restart; the engine and the log lines do not.
    restartClient();
    ASSERT_TRUE(reachMenu());
    const auto* auth = lastReceived<AuthenticationArgs>();
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->Username, stored);
    EXPECT_EQ(auth->DeviceID, "test-device-1");
    // The fixture's device name is "Test (Desk) 1"; the parentheses are gone from what is sent.
    EXPECT_EQ(auth->DeviceName, "Test Desk 1");
    EXPECT_EQ(auth->Diameter, 527); // (1920/96)² + (1080/96)² = 526.56
    EXPECT_FALSE(auth->Password) << "a guest has no password";
    EXPECT_EQ(PlayerPropsManager::instance->player->id, server->playerIdOf(*stored));
}

TEST_F(StartupTest, VersionStatuses) {
    struct Case {
        VersionStatus status;
        const char* panel; // the panel that opens, with the message
    };
    // A null panel means that no panel is looked for; the client must still stop at the version
    // check.
    const Case cases[] = {{VersionStatus::FORCE_UPDATE, "ForceUpdatePanel"},
                          {VersionStatus::UNDER_MAINTENANCE, "UnderMaintenancePanel"},
                          {VersionStatus::INVALID_VERSION, nullptr}};
    for (const auto& k : cases) {
        server->setVersionStatus(k.status, "پیام سرور");
        // The record outlives a client restart, so a version check left from the previous case
        // would end the first pump below at once.
        server->clearReceived();
        restartClient();
        ASSERT_TRUE(pump([this] { return logged("versionChecked") || received(VersionCheck); }));
        ASSERT_TRUE(pump([this] { return connector().versionCheckBoolForGA; }));
        if (k.panel) {
            auto* panel = platform::GameObject::find(k.panel);
            ASSERT_TRUE(panel) << k.panel;
            EXPECT_EQ(panel->transform().find("Box/Message")->gameObject().getComponent<platform::Text>()->text(),
                      "پیام سرور");
        }
        // Gives a client that wrongly went on three seconds to show it, by a new caption or a
        // Register request.
        advance(3);
        EXPECT_EQ(connector().percentText->text(), "20%") << static_cast<int>(k.status);
        EXPECT_FALSE(received(Register)) << "no login after status " << static_cast<int>(k.status);
    }
}

TEST_F(StartupTest, RecommendedUpdateLogsInOnNotNow) {
    server->setVersionStatus(VersionStatus::RECOMMENDED, "نسخه تازه");
    startClient();
    ASSERT_TRUE(pump([this] { return connector().newVersionAvailablePanel->activeSelf(); }));
    EXPECT_EQ(connector().newVersionAvailableText->text(), "نسخه تازه");
    EXPECT_FALSE(received(Register));

    platform::UiActions::invoke("NewNetworkConnector.notNowClickedInNewVersionAvailable");
    // Checked with no frame in between: the action itself closes the panel.
    EXPECT_FALSE(connector().newVersionAvailablePanel->activeSelf());
    ASSERT_TRUE(reachMenu());
    // Compared with a plain start, the 35% caption is absent on this road, although the login
    // still takes place.
    EXPECT_EQ(progress(), (std::vector<std::string>{"10% اتصال به سرور", "20% بررسی نسخه", "55% دریافت اطلاعات حساب",
                                                     "85% درحال بارگذاری", "100% درحال بارگذاری"}));
}

} // namespace
