/*
 * Decides at start whether consent is still needed: an accepted player's object destroys itself,
 * otherwise the panel opens and the object outlives scene loads until AcceptPrivacy stores the
 * answer and destroys it.
 */
#include "screens/PrivacyPolicy.h"

#include "screens/PanelParts.h"

#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiLayout.h"

void PrivacyPolicy::start() {
    // Tests only that the key exists, so a stored value of 0 would count as accepted too.
    if (platform::PreferenceStore::current().hasKey(preferenceKey)) {
        platform::destroy(&gameObject());
        return;
    }
    if (privacyPanel) privacyPanel->setActive(true);
    platform::dontDestroyOnLoad(gameObject());
}

void PrivacyPolicy::OpenPrivacyPage() { platform::Device::openURL(privacyPageUrl); }

void PrivacyPolicy::AcceptPrivacy() {
    platform::PreferenceStore::current().setInt(preferenceKey, 1);
    if (privacyPanel) privacyPanel->setActive(false);
    platform::destroy(&gameObject());
}

PrivacyPolicy* PrivacyPolicy::build() {
    platform::GameObject* root = platform::UiLayout::load(layoutPath);
    if (!root) return nullptr;
    auto* policy = root->addComponent<PrivacyPolicy>();
    platform::GameObject* panel = PanelParts::node(*root, "Panel");
    if (!panel) return policy;
    // Stays hidden until start has looked at the preference, so an accepted player doesn't see it.
    panel->setActive(false);
    policy->privacyPanel = panel;
    // The listeners hold a Ref, so a click after the component is destroyed does nothing.
    const platform::Ref<PrivacyPolicy> self(policy);
    PanelParts::onClick(*panel, "Box/ReadButton", [self] {
        if (self) self->OpenPrivacyPage();
    });
    PanelParts::onClick(*panel, "Box/AcceptButton", [self] {
        if (self) self->AcceptPrivacy();
    });
    return policy;
}
