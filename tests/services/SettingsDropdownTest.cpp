/*
 * Builds the settings dropdown with a real settings manager and works it by taps, checking the
 * stored preferences, the mixer levels, the button sprites and the links opened. A switch is
 * followed through all its outputs: the tap changes the manager's value, which goes to the store
 * and the mixer, and the panel shows the matching sprite. The store, the link opener, the
 * analytics service and the mixer groups are process-wide, so the fixture installs its own before
 * anything is built and puts them back afterwards.
 */
#include "../data/AnalyticsFixture.h"
#include "UiFixture.h"

#include "data/GameResourcesHolder.h"
#include "data/StorageKeys.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/device/Device.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "services/SettingManager.h"
#include "services/Setting_Panel_Opener.h"
#include "services/SettingsDropdown.h"
#include "services/SettingsPanelBackScript.h"

namespace {

using platform::AudioMixerGroup;

class SettingsDropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::PreferenceStore::setCurrent(store);
        // Records the address instead of leaving the program; returning true tells the caller that
        // the link was opened.
        platform::Device::setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameAnalyticsScript::setService(analytics);
        platform::GameObject::create("Analytics")->addComponent<GameAnalyticsScript>();
        holder = platform::GameObject::create("Resources")->addComponent<GameResourcesHolder>();
    }
    void TearDown() override {
        // The opener captures this fixture, so it must not stay installed after the test.
        platform::Device::setLinkOpener({});
        GameAnalyticsScript::setService(nullptr);
        // The mixer groups outlive the engine, so a level left at -80 would carry over into the
        // next test.
        AudioMixerGroup::music().setVolumeDb(0);
        AudioMixerGroup::effects().setVolumeDb(0);
        UiFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }
    // The manager is created before the panel, since the panel shows the manager's values. The
    // ASSERT below leaves only this helper, not the test that called it.
    void open() {
        platform::GameObject::create("Settings")->addComponent<SettingManager>();
        root = SettingsDropdown::build();
        ASSERT_NE(root, nullptr);
        engine->step();
        engine->step();
    }
    platform::Image& image(const char* path) { return *child(*root, path).getComponent<platform::Image>(); }
    bool shows(const char* path, const char* sprite) {
        // Comparing with a freshly loaded sprite relies on load() giving the same object for the
        // same name.
        return image(path).sprite == platform::Sprite::load(std::string("UI/Settings/") + sprite);
    }

    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    GameResourcesHolder* holder = nullptr;
    platform::GameObject* root = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsDropdownTest, StartingThePanelNormalisesTheStoredSwitches) {
    struct Case {
        int music, sfx, notif;
        int musicAfter, sfxAfter, notifAfter;
        const char *musicSprite, *sfxSprite, *notifSprite;
    };
    // The last row holds the unexpected values: -10 is neither the music's on level of -7 nor -80,
    // so it is stored back as -80; 0 for the effects likewise becomes -80 because their on level
    // is -3; 5 for the notifications becomes 1. The first two rows hold valid values and must come
    // back unchanged.
    const Case cases[] = {
        {-7, -3, 1, -7, -3, 1, "music_on", "sfx_on", "notif_on"},
        {-80, -80, 0, -80, -80, 0, "music_off", "sfx_off", "notif_off"},
        {-10, 0, 5, -80, -80, 1, "music_off", "sfx_off", "notif_on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        store->setInt(StorageKeys::music, c.music);
        store->setInt(StorageKeys::sfx, c.sfx);
        store->setInt(StorageKeys::notif, c.notif);
        // The previous round's manager has to be gone before open() makes another, because a
        // manager that finds an earlier one destroys itself. The step after the two calls lets the
        // destruction take effect.
        if (SettingManager::instance) platform::destroy(&SettingManager::instance->gameObject());
        if (root) platform::destroy(root);
        engine->step();
        open();
        EXPECT_EQ(store->getInt(StorageKeys::music), c.musicAfter);
        EXPECT_EQ(store->getInt(StorageKeys::sfx), c.sfxAfter);
        EXPECT_EQ(store->getInt(StorageKeys::notif), c.notifAfter);
        EXPECT_EQ(AudioMixerGroup::music().volumeDb(), c.musicAfter);
        EXPECT_EQ(AudioMixerGroup::effects().volumeDb(), c.sfxAfter);
        EXPECT_TRUE(shows("Panel/Music", c.musicSprite));
        EXPECT_TRUE(shows("Panel/Sfx", c.sfxSprite));
        EXPECT_TRUE(shows("Panel/Notif", c.notifSprite));
    }
}

TEST_F(SettingsDropdownTest, TheButtonOpensThePanelAndItsSwitchesWork) {
    open();
    auto& panel = child(*root, "Panel");
    auto* opener = child(*root, "OpenButton").getComponent<Setting_Panel_Opener>();
    // The closed panel is squashed to zero height, not removed, so its children can be looked up
    // before it opens.
    EXPECT_EQ(panel.transform().localScale().y, 0);
    tap(child(*root, "OpenButton"));
    // Long enough for the opening movement to finish, as the height is expected to be within 0.001
    // of full size.
    engine->stepSeconds(0.3);
    EXPECT_TRUE(opener->isOpen());
    EXPECT_NEAR(panel.transform().localScale().y, 1, 1e-3);
    EXPECT_TRUE(shows("OpenButton", "close"));

    tap(child(*root, "Panel/Music"));
    EXPECT_EQ(store->getInt(StorageKeys::music), -80);
    EXPECT_EQ(AudioMixerGroup::music().volumeDb(), -80);
    EXPECT_TRUE(shows("Panel/Music", "music_off"));
    tap(child(*root, "Panel/Music"));
    // Switching on again restores the fixed on level of -7, not the 0 that the mixer group has by
    // default.
    EXPECT_EQ(AudioMixerGroup::music().volumeDb(), -7);
    tap(child(*root, "Panel/Notif"));
    EXPECT_FALSE(SettingManager::instance->getNotif());

    // The addresses are read from the holder at the time of the tap, so they can be set after the
    // panel was built.
    holder->gameDetails.telegramUrl = "https://t.me/duneforge";
    holder->gameDetails.instagramUrl = "http://instagram.example/duneforge";
    tap(child(*root, "Panel/Telegram"));
    tap(child(*root, "Panel/Instagram"));
    // Both buttons were tapped but one address arrives: the second, a plain http one, is refused
    // and turns up as an error event instead.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://t.me/duneforge"}));
    EXPECT_EQ(analytics->events.back(),
              "error critical PlayerId: 0\nRefused to open link: http://instagram.example/duneforge");

    // A tap behind the panel closes it while the menu has switched its collider on.
    auto* back = child(*root, "BackArea").getComponent<SettingsPanelBackScript>();
    // There is no menu in this test, so the collider is switched on by hand.
    back->setColliderEnabled(true);
    tapAt({200, 360});
    engine->stepSeconds(0.3);
    EXPECT_FALSE(opener->isOpen());
    EXPECT_NEAR(panel.transform().localScale().y, 0, 1e-3);
    EXPECT_TRUE(shows("OpenButton", "open"));
    opener->closePanel(); // already closed: nothing
    EXPECT_FALSE(opener->isOpen());
}

} // namespace
