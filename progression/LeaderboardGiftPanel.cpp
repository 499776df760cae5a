/*
 * Builds a closable box for each leaderboard prize and claims the prize when its box is closed.
 * createBoxes wires each close button to closeBox with a copy of the entry. Boxes are told apart
 * from the panel's other children by name alone, so every new box must be given boxName.
 */
#include "progression/LeaderboardGiftPanel.h"

#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"

#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

std::vector<platform::GameObject*> LeaderboardGiftPanel::boxes() const {
    std::vector<platform::GameObject*> out;
    for (int i = 0; i < transform().childCount(); ++i) {
        platform::GameObject& child = transform().getChild(i)->gameObject();
        if (child.name == boxName) out.push_back(&child);
    }
    return out;
}

void LeaderboardGiftPanel::createBoxes(const std::vector<LeaderboardGiftBoxHelper>& entries) {
    // A new list replaces the boxes of an earlier one, so prizes are never shown twice.
    for (platform::GameObject* old : boxes()) {
        // Destruction waits for the frame's end, so detaching first is what keeps old boxes out of
        // boxes() at once.
        old->transform().setParent(nullptr, false);
        platform::destroy(old);
    }
    for (const LeaderboardGiftBoxHelper& entry : entries) {
        platform::GameObject* box = platform::UiLayout::load(leaderboardGiftBoxPrefab, &transform());
        if (!box) continue;
        box->name = boxName;
        // Each box goes in front of the one before, so entries A, B, C end up as siblings C, B, A.
        box->transform().setAsFirstSibling();
        // The paths below are relative to the box's first child, not to the box itself.
        platform::Transform* content = box->transform().getChild(0);
        if (!content) continue;
        if (platform::Transform* t = content->find("Sentence"))
            if (auto* sentence = t->gameObject().getComponent<platform::Text>()) sentence->setText(entry.boxSentence);
        if (platform::Transform* t = content->find("Prize"))
            if (auto* prize = t->gameObject().getComponent<platform::Image>()) {
                prize->sprite = entry.prizeSprite;
                // Without a sprite the image is made transparent, so no blank rectangle shows in
                // its place.
                if (!entry.prizeSprite) prize->color = platform::Color::clear();
            }
        // Prizes without coins have nothing to claim, so the button just confirms; boxes with
        // coins keep the label from the layout.
        if (entry.coins <= 0)
            if (platform::Transform* t = content->find("CloseButton/Label"))
                if (auto* label = t->gameObject().getComponent<platform::Text>()) label->setText(okLabel);
        if (platform::Transform* t = content->find("CloseButton"))
            if (auto* button = t->gameObject().getComponent<platform::Button>()) {
                button->onClick.removeAllListeners();
                // The entry is captured by value because the caller's list may be gone by the time
                // of the click.
                button->onClick.addListener([panel = platform::Ref<LeaderboardGiftPanel>(this),
                                             box = platform::Ref<platform::GameObject>(box), entry] {
                    if (panel && box) panel->closeBox(*box, entry);
                });
            }
    }
}

// Hides the box without destroying it, so boxes() still returns it until the next createBoxes.
// Only a prize with coins sends a claim.
void LeaderboardGiftPanel::closeBox(platform::GameObject& box, const LeaderboardGiftBoxHelper& entry) {
    box.setActive(false);
    if (entry.coins <= 0) return;
    MenuHub* hub = MenuHub::current();
    if (hub) {
        // The hub learns the board type before the claim goes out.
        hub->setClickedLeaderboardPrizeType(entry.leaderboardType);
        hub->showOrHideLoading(true);
    }
    if (auto* s = ScreenNetwork::service()) s->SendClaimLeaderboardReward(entry.rankNumber, entry.leaderboardType);
}
