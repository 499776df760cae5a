/*
 * Loads the drop-down's layout and adds the behaviour that the layout itself does not carry. The
 * panel gets the animator and the setting switches, the button gets the click sound and the
 * opener, and the back area gets the script that presses the button. The parts are built in that
 * order because the opener needs the animator and the sound, and the back area needs the opener.
 * The names looked up here must match the layout.
 */
#include "services/SettingsDropdown.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "services/SettingPanel.h"
#include "services/Setting_Panel_Opener.h"
#include "services/SettingsPanelBackScript.h"

using platform::GameObject;
using platform::Sprite;

namespace {

// Gives null when the path is not found, which callers must check.
GameObject* child(GameObject& root, const char* path) {
    platform::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// A missing object and an object without an image both give null.
platform::Image* imageOf(GameObject& root, const char* path) {
    GameObject* o = child(root, path);
    return o ? o->getComponent<platform::Image>() : nullptr;
}

} // namespace

GameObject* SettingsDropdown::build(platform::Transform* parent) {
    GameObject* root = platform::UiLayout::load(layoutPath, parent);
    if (!root) return nullptr;
    GameObject* panel = child(*root, "Panel");
    GameObject* button = child(*root, "OpenButton");
    GameObject* back = child(*root, "BackArea");
    // A layout lacking one of the three parts is still returned, but with nothing wired, so a
    // non-null result does not prove a working drop-down.
    if (!panel || !button || !back) return root;

    // Zero height on the vertical axis hides the panel, while its width stays whole.
    panel->transform().setLocalScale({1, 0}); // closed until the animation says otherwise
    auto* animator = panel->addComponent<platform::Animator>();
    animator->setController(platform::AnimatorController::load(animatorPath));

    // Images are looked up below the panel, not the root. One that is missing stays null, and
    // SettingPanel then skips drawing it.
    auto* settings = panel->addComponent<SettingPanel>();
    settings->musicImage = imageOf(*panel, "Music");
    settings->sfxImage = imageOf(*panel, "Sfx");
    settings->notifImage = imageOf(*panel, "Notif");
    settings->musicOnSprite = Sprite::load("UI/Settings/music_on");
    settings->musicOffSprite = Sprite::load("UI/Settings/music_off");
    settings->sfxOnSprite = Sprite::load("UI/Settings/sfx_on");
    settings->sfxOffSprite = Sprite::load("UI/Settings/sfx_off");
    settings->notifOnSprite = Sprite::load("UI/Settings/notif_on");
    settings->notifOffSprite = Sprite::load("UI/Settings/notif_off");

    auto* click = button->addComponent<platform::AudioSource>();
    click->setClip(clickSoundPath);
    auto* opener = button->addComponent<Setting_Panel_Opener>();
    opener->panel = panel;
    // Must be set before the opener's start runs, since start subscribes to the animation events
    // only when it has an animator.
    opener->animator = animator;
    opener->currentImage = button->getComponent<platform::Image>();
    opener->openSprite = Sprite::load("UI/Settings/open");
    opener->closeSprite = Sprite::load("UI/Settings/close");
    // Begins on the open sprite to match the closed panel, so the first swap shows the close
    // sprite.
    if (opener->currentImage) opener->currentImage->sprite = opener->openSprite;
    opener->audioSource = click;

    // The back area begins with its collider off and ignores taps until setColliderEnabled(true)
    // is called.
    back->addComponent<SettingsPanelBackScript>()->settingPanelOpener = opener;
    return root;
}
