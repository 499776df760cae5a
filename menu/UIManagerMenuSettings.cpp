// The menu's settings drop-down: whether it is down, the touch area behind it, and the volume sliders.
#include "menu/UIManagerMenu.h"

#include "services/SettingsPanelBackScript.h"

#include "platform/audio/AudioMixerGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace {

constexpr const char* volumeParameter = "Volume";

// A mixer field left unset falls back to the given group, so the slider handlers and
// showVolumeSliders always work on the same mixer.
platform::AudioMixerGroup& orDefault(platform::AudioMixerGroup* mixer, platform::AudioMixerGroup& fallback) {
    return mixer ? *mixer : fallback;
}

void writeLabel(const platform::Ref<platform::Text>& label, const char* prefix, float value) {
    // Two decimals are kept: the prefix "Music: " with -12.5 gives "Music: -12.50".
    if (label) label->setText(fmt::format("{}{:.2f}", prefix, value));
}

// The slider moves to the mixer's level without running its handler.
void showLevel(const platform::Ref<platform::Slider>& slider, const platform::Ref<platform::Text>& label,
               const char* prefix, const platform::AudioMixerGroup& mixer) {
    if (!slider) return;
    float level = 0;
    // If the mixer does not give the parameter, the slider and label keep what they showed,
    // instead of jumping to the 0 that level starts with.
    if (!mixer.getFloat(volumeParameter, level)) return;
    slider->setValueWithoutNotify(level);
    // The label takes the value back from the slider, so the two agree even if the slider adjusted
    // the level it was given.
    writeLabel(label, prefix, slider->value());
}

} // namespace

void UIManagerMenu::pressOpenDropdownButton() {
    // Only one of the two paths runs, since dropdownClicked flips the state and a second call
    // would undo the first.
    if (openDropdownButton) openDropdownButton->onClick.invoke();
    else dropdownClicked();
}

void UIManagerMenu::dropdownClicked() {
    dropdownPanelDown = !dropdownPanelDown;
    if (settingsPanelBackScript) settingsPanelBackScript->setColliderEnabled(dropdownPanelDown);
    // The levels are read again at each opening, so a change made elsewhere while the panel was up
    // is shown.
    if (dropdownPanelDown) showVolumeSliders();
}

void UIManagerMenu::setMusicVolume() {
    if (!musicSlider) return;
    writeLabel(musicText, "Music: ", musicSlider->value());
    orDefault(musicMixer, platform::AudioMixerGroup::music()).setFloat(volumeParameter, musicSlider->value());
}

void UIManagerMenu::setSfxVolume() {
    if (!sfxSlider) return;
    writeLabel(sfxText, "SFX: ", sfxSlider->value());
    orDefault(sfxMixer, platform::AudioMixerGroup::effects()).setFloat(volumeParameter, sfxSlider->value());
}

void UIManagerMenu::showVolumeSliders() {
    showLevel(musicSlider, musicText, "Music: ", orDefault(musicMixer, platform::AudioMixerGroup::music()));
    showLevel(sfxSlider, sfxText, "SFX: ", orDefault(sfxMixer, platform::AudioMixerGroup::effects()));
}
