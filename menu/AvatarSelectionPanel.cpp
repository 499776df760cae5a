/*
 * Builds a grid cell for each configured avatar and turns a click on a cell into one of three
 * outcomes: the avatar is put on, its required level is shown, or its price is offered. Buying
 * checks the balance, remembers the purchase and sends it behind the loading cover. The reply then
 * records ownership, updates that cell, puts the avatar on and takes the price off. Cells and
 * configured avatars are matched by position, so the grid has to keep the configuration's order.
 */
#include "menu/AvatarSelectionPanel.h"

#include "menu/AvatarImageScript.h"
#include "menu/CoveredRequest.h"
#include "screens/AvatarPictures.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

using namespace common::duneforge;
using platform::GameObject;

namespace {

// Child indices start at 0, and a cell's child 0 is not touched here. The values have to follow
// the order of children in the item layout.
constexpr int PictureChild = 1, SelectedChild = 2, LockChild = 3;

// Returns a reference, so the fallback for absent resources is a static empty vector that outlives
// the call.
const std::vector<Avatar>& avatars() {
    static const std::vector<Avatar> none;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.avatars : none;
}

// Both prices must be zero; an avatar costing 0 coins and 5 gems is not free.
bool isFree(const Avatar& a) { return a.cost.Coin == 0 && a.cost.Gem == 0; }

GameObject* childOf(GameObject* o, int index) {
    platform::Transform* t = o ? o->transform().getChild(index) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

} // namespace

// Ownership and level are separate conditions. A free avatar with unlockLevel 5 is still locked
// for a level 3 player, and without player data everything counts as locked.
bool AvatarSelectionPanel::isLocked(const Avatar& a) {
    const PlayerPropsManager* p = PlayerPropsManager::instance.get();
    const bool owned = isFree(a) || (p && p->hasAvatar(a.id));
    return !owned || !p || p->getPlayerLevel() < a.unlockLevel;
}

void AvatarSelectionPanel::awake() {
    bindParts();
    buildGrid();
}

// Runs from both awake() and onEnable(), whichever comes first; bound_ makes the later calls
// return at once. The flag is set before the lookups, so a part that was not found stays null, and
// its users test for that.
void AvatarSelectionPanel::bindParts() {
    if (bound_) return;
    bound_ = true;
    GameObject& root = gameObject();
    contentParent = PanelParts::node(root, "Box/Grid/Viewport/Content");
    if (GameObject* big = PanelParts::node(root, "Box/BigAvatar/Picture")) bigAvatarImage = big->getComponent<platform::Image>();
    levelLocked = PanelParts::node(root, "Box/LevelLocked");
    levelLockedText = PanelParts::text(root, "Box/LevelLocked/Text");
    buyButton = PanelParts::node(root, "Box/BuyButton");
    buyButtonText = PanelParts::text(root, "Box/BuyButton/Label");
    buyButtonCoin = PanelParts::node(root, "Box/BuyButton/Coin");
    buyButtonGem = PanelParts::node(root, "Box/BuyButton/Gem");
    platform::UiActionTable::of(root).bind("BuyAvatar", [this] { BuyAvatar(); });
}

void AvatarSelectionPanel::buildGrid() {
    if (!contentParent) return;
    const PlayerPropsManager* p = PlayerPropsManager::instance.get();
    for (const Avatar& a : avatars()) {
        GameObject* cell = platform::UiLayout::load(ItemLayout, &contentParent->transform());
        // A layout that fails to load would fail for the other avatars too, so the building stops
        // here.
        if (!cell) return;
        GameObject* picture = childOf(cell, PictureChild);
        GameObject* mark = childOf(cell, SelectedChild);
        if (auto* image = picture ? picture->getComponent<platform::Image>() : nullptr) AvatarPictures::show(*image, a);
        if (auto* button = picture ? picture->getComponent<platform::Button>() : nullptr)
            button->onClick.addListener([panel = platform::Ref<AvatarSelectionPanel>(this), c = platform::Ref<GameObject>(cell),
                                         m = platform::Ref<GameObject>(mark)] {
                // The cell's position is read at click time and serves as the index into
                // avatars(). Another child placed before the cells in the content node would shift
                // the choice.
                if (panel && c) panel->SelectAvatar(c->transform().siblingIndex(), m.get());
            });
        setActive(mark, p && p->player->avatar == a.id);
        setActive(childOf(cell, LockChild), isLocked(a));
    }
}

GameObject* AvatarSelectionPanel::item(int index) const {
    if (!contentParent) return nullptr;
    platform::Transform* t = contentParent->transform().getChild(index);
    return t ? &t->gameObject() : nullptr;
}

void AvatarSelectionPanel::onEnable() {
    bindParts();
    // Purchase replies are heard only between onEnable() and onDisable(), which drops the
    // subscription.
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service())
        purchases_ = s->OnBuyAvatarDataReady.listen(this, &AvatarSelectionPanel::NetworkService_OnBuyAvatarDataReady);
    const PlayerPropsManager* p = PlayerPropsManager::instance.get();
    if (bigAvatarImage) AvatarPictures::show(*bigAvatarImage, p ? p->player->avatar : 0);
    // The avatar and currentIndex fields keep the last choice from before the window closed, so
    // the buy button stays hidden until SelectAvatar() sets them anew.
    hideOffer();
}

void AvatarSelectionPanel::onDisable() { purchases_.reset(); }

void AvatarSelectionPanel::hideOffer() {
    setActive(buyButton.get(), false);
    setActive(levelLocked.get(), false);
    setActive(buyButtonCoin.get(), false);
    setActive(buyButtonGem.get(), false);
}

void AvatarSelectionPanel::hideMarks() {
    if (!contentParent) return;
    for (int i = 0; i < contentParent->transform().childCount(); ++i) setActive(childOf(item(i), SelectedChild), false);
}

// Shows the chosen avatar large, then picks one outcome. With unlockLevel 10, a level 8 player
// sees the level notice even for an avatar already bought; at level 10 an owned or free one is put
// on, and any other gets the buy button.
void AvatarSelectionPanel::SelectAvatar(int siblingId, GameObject* selectedImage) {
    const auto& all = avatars();
    if (siblingId < 0 || siblingId >= static_cast<int>(all.size())) return;
    currentIndex = siblingId;
    avatar = all[static_cast<size_t>(siblingId)];
    if (bigAvatarImage) AvatarPictures::show(*bigAvatarImage, avatar);
    // Clears what the previous choice left visible, since each branch below only switches on what
    // it needs.
    hideOffer();
    const PlayerPropsManager* p = PlayerPropsManager::instance.get();
    const bool levelOk = p && p->getPlayerLevel() >= avatar.unlockLevel;
    if (levelOk && (isFree(avatar) || p->hasAvatar(avatar.id))) {
        // Marks are moved only when the avatar is really put on; looking at a locked or unbought
        // one leaves the mark on the current avatar.
        hideMarks();
        setActive(selectedImage, true);
        return SetSelectedAvatar();
    }
    if (!levelOk) {
        setActive(levelLocked.get(), true);
        if (levelLockedText) levelLockedText->setText(LevelLockPrefix + std::to_string(avatar.unlockLevel));
        return;
    }
    setActive(buyButton.get(), true);
    if (avatar.cost.Coin > 0) {
        setActive(buyButtonCoin.get(), true);
        if (buyButtonText) buyButtonText->setText(PricePrefix + std::to_string(avatar.cost.Coin));
    }
    // Runs after the coin branch and overrides it: for a price of 100 coins and 5 gems the button
    // ends up with the gem icon and the number 5.
    if (avatar.cost.Gem > 0) {
        setActive(buyButtonCoin.get(), false);
        setActive(buyButtonGem.get(), true);
        if (buyButtonText) buyButtonText->setText(PricePrefix + std::to_string(avatar.cost.Gem));
    }
}

// Takes the id from the avatar field, so callers set that first. The local record is changed
// without waiting for a reply, and it has to change before refreshAll(), which draws from it.
void AvatarSelectionPanel::SetSelectedAvatar() {
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendChangeAvatar(avatar.id);
    if (PlayerPropsManager* p = PlayerPropsManager::instance.get()) p->player->avatar = avatar.id;
    AvatarImageScript::refreshAll();
}

void AvatarSelectionPanel::BuyAvatar() {
    PlayerPropsManager* p = PlayerPropsManager::instance.get();
    if (p && p->hasCoin(avatar.cost.Coin) && p->hasGem(avatar.cost.Gem)) {
        // Stored before sending, as a copy, because another click in the grid would overwrite
        // avatar and currentIndex before the reply comes.
        purchase_ = std::make_pair(avatar, currentIndex);
        // The id is captured by value since the request may go out later, once the connection is
        // up.
        CoveredRequest::send([id = avatar.id](Holmgate::NewNetworkService& s) { s.SendBuyAvatar(id); });
        return;
    }
    if (MenuHub* hub = MenuHub::current()) {
        if (avatar.cost.Coin > 0) hub->showOrHideNotEnoughCoins(true);
        else if (avatar.cost.Gem > 0) hub->showOrHideNotEnoughGems(true);
    }
    gameObject().setActive(false);
}

// Completes or drops the purchase remembered by BuyAvatar(). The cover comes off first, so it is
// gone on every path, including a reply with no purchase pending.
void AvatarSelectionPanel::NetworkService_OnBuyAvatarDataReady(const BuyAvatarRes& res) {
    CoveredRequest::showLoading(false);
    if (!res.Result) {
        purchase_.reset();
        return CoveredRequest::showResult(false, res.Message.value_or(""));
    }
    if (!purchase_) return;
    // Plain auto makes a copy; a reference here would dangle after the reset on the next line.
    const auto [bought, index] = *purchase_;
    purchase_.reset();
    setActive(buyButton.get(), false);
    PlayerPropsManager* p = PlayerPropsManager::instance.get();
    // The check keeps the id from being listed twice when the player already has it.
    if (p && !p->hasAvatar(bought.id)) p->player->playerBoughtAvatars.push_back(bought.id);
    hideMarks();
    setActive(childOf(item(index), SelectedChild), true);
    setActive(childOf(item(index), LockChild), false);
    // SetSelectedAvatar() works on these fields, so they are pointed back at the bought avatar in
    // case another was chosen meanwhile.
    avatar = bought;
    currentIndex = index;
    SetSelectedAvatar();
    if (p) {
        p->decreaseCoin(bought.cost.Coin, CosmeticItemType, bought.spriteName);
        p->decreaseGem(bought.cost.Gem, CosmeticItemType, bought.spriteName);
    }
    PlayerPropsManager::updateTextSetters();
    if (auto* a = GameAnalyticsScript::instance.get()) {
        // Only a currency that was really spent is reported, so a coin-only avatar sends no gem
        // event.
        if (bought.cost.Coin > 0) a->coinSink(bought.cost.Coin, FlowReason::AVATAR);
        if (bought.cost.Gem > 0) a->gemSink(bought.cost.Gem, FlowReason::AVATAR);
    }
}
