// The menu's settings drop-down: the touch area behind it while it is down, and its volume sliders
// beside the music and sound switches.
#include "MenuFixture.h"

#include "services/SettingManager.h"
#include "services/Setting_Panel_Opener.h"
#include "services/SettingsPanelBackScript.h"

#include "data/MenuTab.h"
#include "data/StorageKeys.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <fmt/format.h>

namespace {

using platform::AudioMixerGroup;

class MenuSettingsDropdownTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        platform::GameObject* settings = platform::GameObject::create("Settings");
        platform::dontDestroyOnLoad(*settings);
        settings->addComponent<SettingManager>();
    }
    void TearDown() override {
        AudioMixerGroup::music().setVolumeDb(0);
        AudioMixerGroup::effects().setVolumeDb(0);
        MenuFixture::TearDown();
    }
    // The menu with its drop-down built and its switches started.
    UIManagerMenu& open() {
        UIManagerMenu& menu = openMenu();
        stepFor(0.1);
        dropdown = &menu.settingsPanelBackScript->gameObject().transform().parent()->gameObject();
        return menu;
    }
    platform::GameObject& at(std::string_view path) { return child(*dropdown, path); }
    void pressOpenButton() {
        tap(at("OpenButton"));
        stepFor(0.3); // the drop-down's animation
    }
    bool panelOpen() { return at("OpenButton").getComponent<Setting_Panel_Opener>()->isOpen(); }
    void pressBack() {
        platform::Input::keyDown(platform::KeyCode::Escape);
        stepFor(1.0 / 60);
        platform::Input::keyUp(platform::KeyCode::Escape);
        stepFor(1.0 / 60);
    }
    std::string label(std::string_view path) { return at(path).getComponent<platform::Text>()->text(); }
    platform::Slider& slider(std::string_view path) { return *at(path).getComponent<platform::Slider>(); }

    platform::GameObject* dropdown = nullptr;
};

TEST_F(MenuSettingsDropdownTest, TheTouchAreaBehindTheDropdownTakesTouchesExactlyWhileItIsDown) {
    UIManagerMenu& menu = open();
    SettingsPanelBackScript& back = *menu.settingsPanelBackScript;
    platform::Toggle& shopTab = *menu.menuTabsToggles[static_cast<size_t>(MenuTab::SHOP)];
    platform::GameObject& shopToggle = *node("TabBar/Toggles/ShopToggle");
    EXPECT_FALSE(menu.isDropdownPanelDown());
    EXPECT_FALSE(back.colliderEnabled());

    // Down: a tap anywhere outside the drop-down closes it and reaches nothing under it.
    pressOpenButton();
    EXPECT_TRUE(menu.isDropdownPanelDown());
    EXPECT_TRUE(back.colliderEnabled());
    EXPECT_TRUE(panelOpen());
    tap(shopToggle);
    stepFor(0.3);
    EXPECT_FALSE(shopTab.isOn()) << "the tap closed the drop-down and went no further";
    EXPECT_FALSE(menu.isDropdownPanelDown());
    EXPECT_FALSE(back.colliderEnabled());
    EXPECT_FALSE(panelOpen());

    // Up: the same tap reaches the menu.
    tap(shopToggle);
    EXPECT_TRUE(shopTab.isOn());

    // The back key closes it the same way, and the area lets touches through again.
    pressOpenButton();
    EXPECT_TRUE(back.colliderEnabled());
    pressBack();
    EXPECT_FALSE(menu.isDropdownPanelDown());
    EXPECT_FALSE(back.colliderEnabled());
    EXPECT_FALSE(panelOpen());

    // Folded up, the drop-down's panel and sliders take nothing from the mode button in their column.
    menu.menuTabsToggles[static_cast<size_t>(MenuTab::BATTLE)]->setIsOn(true);
    stepFor(0.3);
    int presses = 0;
    platform::GameObject& oneVsOne = *node("Tabs/BattleTab/Modes/OneVsOneButton");
    oneVsOne.getComponent<platform::Button>()->onClick.addListener([&presses] { ++presses; });
    tapAt({1200, pointOf(oneVsOne).y}); // the button's end under the panel's column
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuSettingsDropdownTest, TheSlidersSetTheMixersAndFollowTheSwitches) {
    platform::PreferenceStore::current().setInt(StorageKeys::sfx, -80); // sound effects stored off
    UIManagerMenu& menu = open();
    pressOpenButton();
    // Down, the sliders show the levels the switches applied.
    EXPECT_EQ(slider("Panel/MusicVolume/Slider").value(), -7);
    EXPECT_EQ(label("Panel/MusicVolume/Text"), "Music: -7.00");
    EXPECT_EQ(slider("Panel/SfxVolume/Slider").value(), -80);
    EXPECT_EQ(label("Panel/SfxVolume/Text"), "SFX: -80.00");

    // A drag sets the mixer to the raw value and writes it with two decimals; the stored switch stays.
    platform::GameObject& music = at("Panel/MusicVolume/Slider");
    const platform::Vector2 middle = pointOf(music);
    drag(middle + platform::Vector2{-120, 0}, middle);
    const float dragged = menu.musicSlider->value();
    EXPECT_GT(dragged, -60);
    EXPECT_LT(dragged, -20);
    EXPECT_EQ(AudioMixerGroup::music().volumeDb(), dragged);
    EXPECT_EQ(label("Panel/MusicVolume/Text"), fmt::format("Music: {:.2f}", dragged));
    EXPECT_EQ(platform::PreferenceStore::current().getInt(StorageKeys::music), -7);
    menu.sfxSlider->setValue(-12.345f);
    EXPECT_EQ(label("Panel/SfxVolume/Text"), "SFX: -12.35");
    EXPECT_FLOAT_EQ(AudioMixerGroup::effects().volumeDb(), -12.345f);
    EXPECT_TRUE(savePicture("menu_settings_dropdown.png"));

    // A switch sets its level and the slider goes with it, so the two never show different levels.
    tap(at("Panel/Music"));
    EXPECT_EQ(AudioMixerGroup::music().volumeDb(), AudioMixerGroup::SilentDb);
    EXPECT_EQ(slider("Panel/MusicVolume/Slider").value(), AudioMixerGroup::SilentDb);
    EXPECT_EQ(label("Panel/MusicVolume/Text"), "Music: -80.00");
    tap(at("Panel/Music"));
    EXPECT_EQ(AudioMixerGroup::music().volumeDb(), -7);
    EXPECT_EQ(label("Panel/MusicVolume/Text"), "Music: -7.00");
    tap(at("Panel/Sfx"));
    EXPECT_EQ(slider("Panel/SfxVolume/Slider").value(), -3);
    EXPECT_EQ(label("Panel/SfxVolume/Text"), "SFX: -3.00");
    EXPECT_EQ(AudioMixerGroup::effects().volumeDb(), -3);
}

} // namespace
