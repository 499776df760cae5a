/*
 * Runs the shared part of a chest-opening screen, from the closed chest to the flying reward
 * items. awake looks up the nodes and wires the buttons, and onEnable resets the screen for
 * another opening. From there the animation drives it by event name: createShellCounts starts a
 * routine that, a frame later, plays the prize sound and sends the items out. SkipBtn jumps to the
 * prizes state, and itemsCreated_ keeps the items from being made twice in one opening. The
 * derived screen handles the chest tap, and the lootbox must be set before the items are due.
 */
#include "progression/ChestOpeningScreen.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/Utility.h"
#include "screens/MenuHub.h"
#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"
#include "screens/RewardFlyOut.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

using common::duneforge::LootboxType;

void ChestOpeningScreen::awake() {
    platform::GameObject& root = gameObject();
    animator = getComponent<platform::Animator>();
    lootboxButton = PanelParts::node(root, "Chest");
    if (platform::GameObject* locked = PanelParts::node(root, "Chest/Locked")) lockedLootboxImage = locked->getComponent<platform::Image>();
    if (platform::GameObject* opened = PanelParts::node(root, "Chest/Opened")) openedLootboxImage = opened->getComponent<platform::Image>();
    clickToOpenImage = PanelParts::node(root, "TapToOpen");
    const RewardFlyOut::Templates templates = templatesOf(root);
    coinCountPrefab = templates.coin;
    gemCountPrefab = templates.gem;
    ticketCountPrefab = templates.ticket;
    shellCountPrefab = templates.shell;
    flyOut_ = &flyOutOf(root, templates);
    rewardedShellsPanel = flyOut_->itemsParent;
    rewardedShellsPanelForChildrenPositions = flyOut_->places;
    skipBtn = PanelParts::node(root, "SkipButton");

    // The click handlers hold a Ref and test it, so a click that arrives after this component is
    // gone does nothing.
    const platform::Ref<ChestOpeningScreen> self(this);
    PanelParts::onClick(root, "Chest", [self] {
        if (self) self->lootboxClicked();
    });
    PanelParts::onClick(root, "SkipButton", [self] {
        if (self) self->SkipBtn();
    });
    PanelParts::onClick(root, "OkButton", [self] {
        if (self) self->OkButton();
    });
}

RewardFlyOut::Templates ChestOpeningScreen::templatesOf(platform::GameObject& root) {
    return {PanelParts::node(root, "Templates/Coin"), PanelParts::node(root, "Templates/Gem"),
            PanelParts::node(root, "Templates/Ticket"), PanelParts::node(root, "Templates/Shell")};
}

RewardFlyOut& ChestOpeningScreen::flyOutOf(platform::GameObject& root, const RewardFlyOut::Templates& templates) {
    auto* flyOut = root.getComponent<RewardFlyOut>();
    // Reuses a fly-out that is already on the root, so calling this again only sets its fields
    // anew.
    if (!flyOut) flyOut = root.addComponent<RewardFlyOut>();
    flyOut->itemsParent = PanelParts::node(root, "Rewards");
    flyOut->places = PanelParts::node(root, "Places");
    flyOut->makeItem = RewardFlyOut::copiesOf(templates);
    return *flyOut;
}

void ChestOpeningScreen::onEnable() {
    if (skipBtn) skipBtn->setActive(false);
    isLootboxClicked = false;
    itemsCreated_ = false;
    if (clickToOpenImage) clickToOpenImage->setActive(true);
    // Clears the items left from the previous opening.
    if (rewardedShellsPanel) Utility::destroyChildren(rewardedShellsPanel->transform());
    if (animator) animator->setBool(ReadyFlag, false);
    play(IntroState);
    if (auto* back = getComponent<PanelBackScript>()) back->dontDoAnythingOnbackPressed = false;
}

void ChestOpeningScreen::play(const char* state) {
    if (animator) animator->play(state);
}

// The enum value is an index into the object's AudioSource components, so their order in the
// layout decides which sound is which. With only two sources, Prizes (2) gives null and callers
// skip it.
platform::AudioSource* ChestOpeningScreen::sound(Sound s) const {
    const auto sources = gameObject().getComponents<platform::AudioSource>();
    return static_cast<std::size_t>(s) < sources.size() ? sources[static_cast<std::size_t>(s)] : nullptr;
}

void ChestOpeningScreen::setChestPictures(LootboxType type) {
    const bool golden = type == LootboxType::GOLDEN, silver = type == LootboxType::SILVER;
    if (lockedLootboxImage)
        lockedLootboxImage->setSprite(golden ? lockedGoldenSprite : silver ? lockedSilderSprite : lockedBronzeSprite);
    if (openedLootboxImage)
        openedLootboxImage->setSprite(golden ? openedGoldenSprite : silver ? openedSilverSprite : openedBronzeSprite);
}

void ChestOpeningScreen::SkipBtn() {
    play(PrizesState);
    if (skipBtn) skipBtn->setActive(false);
    for (Sound s : {Idle, Tap, Prizes})
        if (auto* source = sound(s)) source->stop();
    if (auto* opening = sound(Opening)) {
        // Saves the volume only while it is audible. From 0.6, the first skip stores 0.6 and
        // mutes; a second skip finds 0 and keeps the stored 0.6 for PlayOpeningSfx to restore.
        if (opening->volume > 0) openingVolume_ = opening->volume;
        opening->volume = 0;
    }
}

void ChestOpeningScreen::PlayOpeningSfx() {
    if (auto* opening = sound(Opening)) {
        if (opening->volume <= 0) opening->volume = openingVolume_;
        opening->play();
    }
}

void ChestOpeningScreen::playIdleSfx() {
    if (auto* idle = sound(Idle)) idle->play();
}

void ChestOpeningScreen::OkButton() {
    // Without a current hub this step is skipped, and the screen still closes.
    if (MenuHub* hub = MenuHub::current()) hub->OkInPurchaseSuccededPanel();
    gameObject().setActive(false);
}

void ChestOpeningScreen::onAnimationEvent(const std::string& name) {
    if (name == "createShellCounts") createShellCounts();
    else if (name == "playIdleSfx") playIdleSfx();
    else if (name == "PlayOpeningSfx") PlayOpeningSfx();
}

void ChestOpeningScreen::createShellCounts() {
    // A skip replays the prizes' animation: the items come out once.
    if (itemsCreated_ || !lootbox) return;
    // Set before the routine starts, because the routine waits a frame and a second event in that
    // time must not start another.
    itemsCreated_ = true;
    startRoutine(flyOut(*lootbox));
}

// The reward is taken by value: the coroutine resumes a frame later, when the lootbox member may
// already hold something else.
platform::Routine ChestOpeningScreen::flyOut(common::duneforge::Lootbox reward) {
    co_await platform::nextFrame();
    if (auto* prizes = sound(Prizes)) prizes->play();
    flyOutAtOnce(*flyOut_, reward, lootboxButton ? lootboxButton->transform().position() : transform().position());
}

void ChestOpeningScreen::flyOutAtOnce(RewardFlyOut& flyOut, const common::duneforge::Lootbox& reward, platform::Vector2 from) {
    // Without a "Places" node there are no places, so shownItems reports the first known item as
    // too many and nothing flies out.
    const int places = flyOut.places ? flyOut.places->transform().childCount() : 0;
    flyOut.play(shownItems(reward, places), from,
                {.moveDuration = ItemMoveSeconds, .scaleDuration = ItemScaleSeconds, .startScale = ItemStartScale});
}

// Picks items in order until the places are full. With 3 places and 5 known items, the first three
// are kept, the fourth is reported and the loop ends. An unknown shell is reported and skipped
// without using up a place.
std::vector<RewardItem> ChestOpeningScreen::shownItems(const common::duneforge::Lootbox& reward, int places,
                                                       bool withResources) {
    std::vector<RewardItem> shown;
    for (const RewardItem& item : RewardItem::itemsOf(reward, withResources)) {
        // When there is no GameResourcesHolder instance, every shell counts as unknown.
        if (item.kind == RewardItem::Kind::Shell &&
            !(GameResourcesHolder::instance && GameResourcesHolder::instance->getShellById(item.shellId))) {
            GameAnalyticsScript::reportCritical(fmt::format("A chest reward names the unknown shell {0}.", item.shellId));
            continue;
        }
        if (static_cast<int>(shown.size()) >= places) {
            GameAnalyticsScript::reportCritical(fmt::format("A chest reward holds more than {0} kinds.", places));
            break;
        }
        shown.push_back(item);
    }
    return shown;
}

// Leaves out items that have since been destroyed, and gives an empty list before awake has set
// the fly-out.
std::vector<platform::GameObject*> ChestOpeningScreen::rewardItems() const {
    std::vector<platform::GameObject*> out;
    for (const auto& item : flyOut_ ? flyOut_->items() : std::vector<platform::Ref<platform::GameObject>>{})
        if (item) out.push_back(item.get());
    return out;
}
