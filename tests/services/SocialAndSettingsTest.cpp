/*
 * Checks the escaping of text for links, the e-mail and share actions, and the settings manager
 * without any panel. The escaping matters to the e-mail action, which puts the escaped subject and
 * body into a mailto address and hands it to the device's link opener; a refused address is
 * reported to analytics instead. The settings manager reads its three values from the preference
 * store when it starts, applies the sound levels to the mixer groups, and writes a changed value
 * back at once.
 */
#include "../data/AnalyticsFixture.h"

#include "LogCapture.h"

#include "data/StorageKeys.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "services/SettingManager.h"
#include "services/SocialManager.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SocialManagerTest, EscapesLikeAFormThenSpacesAsPercent20) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A space becomes %20 while a real plus sign becomes %2B, so the two cannot be confused. Text
    // outside ASCII is escaped byte by byte in UTF-8: the first Arabic letter is the bytes D8 B3
    // and gives %D8%B3, so four letters make eight escapes.
    const Case cases[] = {
        {"Hello world", "Hello%20world"},
        {"a+b", "a%2Bb"},
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"safe-_.~09AZaz", "safe-_.~09AZaz"},
        {"سلام", "%D8%B3%D9%84%D8%A7%D9%85"},
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SocialManager::myEscapeURL(c.in), c.out) << c.in;
}

class SocialLinksTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        platform::Device::setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Removes the opener that captures this fixture before the fixture goes.
        platform::Device::setLinkOpener({});
        AnalyticsFixture::TearDown();
    }
    Lines opened;
};

TEST_F(SocialLinksTest, EmailOpensAMailtoLinkAndShareUsesTheClipboard) {
    SocialManager::sendEmail("support@duneforge.game", "Bug report", "It broke & stopped");
    // The ampersand in the body has to become %26, otherwise the mail program would take the rest
    // for another field.
    EXPECT_EQ(opened, (Lines{"mailto:support@duneforge.game?subject=Bug%20report&body=It%20broke%20%26%20stopped"}));
    SocialManager::shareWithApps("Duneforge", "Play with me: CODE12", "");
    // Sharing leaves the message text on the clipboard; the title is not part of it.
    EXPECT_EQ(platform::Device::clipboardText(), "Play with me: CODE12");
}

TEST_F(SocialLinksTest, AnAddressThatBreaksTheLinkIsRefusedAndReported) {
    LogCapture log;
    // The address is put into the link as it is, unlike the subject and body, so its space makes
    // the whole link unacceptable.
    SocialManager::sendEmail("a b@x", "s", "b");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(analytics->events, (Lines{"error critical PlayerId: 7\nRefused to open link: mailto:a b@x?subject=s&body=b"}));
}

class SettingManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::PreferenceStore::setCurrent(store);
    }
    void TearDown() override {
        platform::AudioMixerGroup::music().setVolumeDb(0);
        platform::AudioMixerGroup::effects().setVolumeDb(0);
        EngineFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }
    // The step lets the manager start, which is when it reads the store. A test that needs stored
    // values has to write them before calling this.
    SettingManager* start() {
        auto* s = platform::GameObject::create("Settings")->addComponent<SettingManager>();
        engine->step();
        return s;
    }

    // Levels as text, so that one comparison covers both groups and a failure names the one that
    // differs.
    static Lines levels() {
        return {fmt::format("music {}", platform::AudioMixerGroup::music().volumeDb()),
                fmt::format("sfx {}", platform::AudioMixerGroup::effects().volumeDb())};
    }

    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>();
};

TEST_F(SettingManagerTest, StoredValuesAreReadAndAppliedAtStart) {
    struct Case {
        // An empty optional means that the key is absent from the store, which is different from a
        // stored 0.
        std::optional<int> music, sfx, notif;
        Lines levels;
        bool musicOn, sfxOn, notifOn;
    };
    // With nothing stored the defaults are -7, -3 and on. In the last row music at -10 matches
    // neither of its two levels and counts as off, so the mixer gets -80, while any non-zero
    // notification value such as 5 counts as on.
    const std::vector<Case> cases = {
        {{}, {}, {}, {"music -7", "sfx -3"}, true, true, true},
        {-80, -3, 0, {"music -80", "sfx -3"}, false, true, false},
        {-10, -80, 5, {"music -80", "sfx -80"}, false, false, true},
    };
    for (const Case& c : cases) {
        // Zero is not an expected level in the table, so a manager that failed to set a group
        // would be noticed.
        platform::AudioMixerGroup::music().setVolumeDb(0);
        platform::AudioMixerGroup::effects().setVolumeDb(0);
        for (auto [key, value] : {std::pair{StorageKeys::music, c.music}, std::pair{StorageKeys::sfx, c.sfx},
                                  std::pair{StorageKeys::notif, c.notif}}) {
            if (value) {
                store->setInt(key, *value);
            } else {
                store->deleteKey(key);
            }
        }
        // Without this the new manager could find an earlier instance and destroy itself as a
        // later copy.
        SettingManager::instance.reset();
        SettingManager* s = start();
        EXPECT_EQ(levels(), c.levels);
        EXPECT_EQ(s->getMusic(), c.musicOn);
        EXPECT_EQ(s->getSfx(), c.sfxOn);
        EXPECT_EQ(s->getNotif(), c.notifOn);
        platform::destroy(&s->gameObject());
        engine->step();
    }
}

TEST_F(SettingManagerTest, SwitchesFlipAndSaveAtOnce) {
    SettingManager* s = start();
    struct Step {
        int (SettingManager::*op)();
        int result;
        const char* key;
    };
    // Each switch is flipped twice, off and on again, so the second result also shows that the
    // first one was kept.
    const Step steps[] = {
        {&SettingManager::switchMusic, -80, StorageKeys::music}, {&SettingManager::switchMusic, -7, StorageKeys::music},
        {&SettingManager::switchSfx, -80, StorageKeys::sfx},     {&SettingManager::switchSfx, -3, StorageKeys::sfx},
        {&SettingManager::switchNotif, 0, StorageKeys::notif},   {&SettingManager::switchNotif, 1, StorageKeys::notif},
    };
    for (const Step& step : steps) {
        EXPECT_EQ((s->*step.op)(), step.result) << step.key;
        // The fallback 99 is no valid result, so a key that was never saved cannot pass for a
        // saved 0.
        EXPECT_EQ(store->getInt(step.key, 99), step.result);
    }
    s->music = -10; // an unexpected value counts as off and switches on
    EXPECT_EQ(s->switchMusic(), -7);
}

TEST_F(SettingManagerTest, ALaterCopyDestroysItself) {
    SettingManager* first = start();
    auto* second = platform::GameObject::create("Settings")->addComponent<SettingManager>();
    // A Ref turns false when its object is destroyed; the plain pointer would just dangle and
    // could not be checked.
    const platform::Ref<SettingManager> secondRef(second);
    engine->step();
    EXPECT_EQ(SettingManager::instance.get(), first);
    EXPECT_FALSE(secondRef);
}

} // namespace
