// GaragePanel: the tank carousel, the showroom model, the skins and the purchases.
#include "menu/GaragePanel.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "screens/GarageTank.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

// Star ratings are divided by this to get a fill amount, so a rating of 2.5 fills half of the bar.
constexpr float starsMax = 5.0f;

PlayerPropsManager* props() { return PlayerPropsManager::instance.get(); }

// Linear search by tank id; null when there is no account or no record for the tank. The pointer
// goes into the playerTanksData vector, so a push_back there can leave it dangling: look the
// record up again after adding one.
PlayerTankData* recordOf(int tankId) {
    if (!props()) return nullptr;
    for (PlayerTankData& t : props()->getPlayer().playerTanksData)
        if (t.TankID == tankId) return &t;
    return nullptr;
}

// Without an account the level is 0, so whatever needs level 1 or more shows as locked.
int playerLevel() { return props() ? props()->getPlayerLevel() : 0; }

// Whether the shown tank's record lists the skin; an empty list holds skin 0 only, and a tank the
// player does not own has only its skin 0.
bool skinBought(int tankId, int skinId) {
    // A missing record, an absent list and an empty list are treated alike. Once the list has
    // entries, skin 0 counts as bought only if it is listed too, which is why new records start
    // with {0}.
    const PlayerTankData* record = recordOf(tankId);
    if (!record || !record->PlayerBoughtSkins || record->PlayerBoughtSkins->empty()) return skinId == 0;
    const auto& skins = *record->PlayerBoughtSkins;
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

// Takes null, so the result of a node lookup can be passed straight in.
void setActive(platform::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

void setActive(platform::GameObject& root, std::string_view path, bool active) { setActive(PanelParts::node(root, path), active); }

void crossFade(platform::GameObject* button, const char* state) {
    if (!button) return;
    if (auto* animator = button->getComponent<platform::Animator>()) animator->crossFade(state, 0);
}

Holmgate::NewNetworkService* service() { return ScreenNetwork::service(); }

} // namespace

// Swaps the showroom model. The scale-in plays only when a model is being replaced: the first one
// appears at full size even if tweenIn is true. If no model can be made, createdTank stays null
// and the next call counts as a first one again.
void GaragePanel::showModel(int tankId, int skinId, bool tweenIn) {
    platform::Transform* parent = tanksParent ? &tanksParent->transform() : nullptr;
    if (createdTank) {
        // Gone at once: the new model takes its place in this frame.
        createdTank->setActive(false);
        platform::destroy(createdTank.get());
        createdTank = nullptr;
    } else {
        tweenIn = false;
    }
    platform::GameObject* model = GarageTank::instantiate(tankId, parent);
    if (!model) return;
    createdTank = model;
    if (tweenIn) {
        // The tween is given only its end value, so the starting size has to be set before it.
        model->transform().setLocalScale({0, 0});
        platform::Tweening::scale(model->transform(), {1, 1}, showTweenTime);
    }
    GarageTank::setSkin(*model, tankId, skinId);
}

// Hides the slot (the icon's parent) of each shell image, then shows one slot per weapon in order.
// With 3 images and 2 weapons the third slot stays hidden; weapons beyond the number of images are
// not shown.
void GaragePanel::showShellsAndStars(const Tank& tank) {
    for (const auto& icon : shellImages)
        if (icon && icon->transform().parent()) icon->transform().parent()->gameObject().setActive(false);
    for (size_t i = 0; i < tank.weapons.size() && i < shellImages.size(); ++i) {
        platform::Image* icon = shellImages[i].get();
        if (!icon) continue;
        if (icon->transform().parent()) icon->transform().parent()->gameObject().setActive(true);
        const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(tank.weapons[i]) : nullptr;
        if (shell) icon->setSprite(shell->spriteInMenu);
    }
    const std::pair<platform::Image*, float> bars[] = {
        {starsFuel.get(), tank.fuelUsageStars}, {starsHealth.get(), tank.healthStars}, {starsSpeed.get(), tank.speedStars}};
    // Each bar restarts from empty, so the fill animates again for each tank: a rating of 4 runs
    // from 0 to 0.8.
    for (const auto& [bar, stars] : bars) {
        if (!bar) continue;
        bar->setFillAmount(0);
        platform::Tweening::fill(*bar, stars / starsMax, showTweenTime);
    }
}

// Redraws the tank named by currentTankId without sending anything or changing the account, unlike
// ShowTank. The skin comes from the account's current record, so both ids have to agree. If the id
// is not in allTanks, currentShowingTank stays empty and the shells, stars and skin buttons keep
// what they showed.
void GaragePanel::ShowCurrentTank() {
    const PlayerTankData* record = props() ? props()->getPlayerCurrentTankData() : nullptr;
    currentShowingTank.reset();
    for (const Tank& t : allTanks)
        if (t.id == currentTankId) currentShowingTank = t;
    showModel(currentTankId, record ? record->CurrentSkin : 0, true);
    if (!currentShowingTank) return;
    showShellsAndStars(*currentShowingTank);
    SetTankSkinBtns(currentShowingTank->skins, currentShowingTank->id);
}

// Steps with wrap-around: of 3 tanks, index 2 is followed by 0.
void GaragePanel::NextTank() {
    if (allTanks.empty()) return;
    currentTankIndex = currentTankIndex + 1 >= static_cast<int>(allTanks.size()) ? 0 : currentTankIndex + 1;
    ShowTank(currentTankIndex);
}

// Wraps the other way: of 3 tanks, index 0 goes to 2. The check for an empty list keeps the index
// from becoming -1.
void GaragePanel::PrevTank() {
    if (allTanks.empty()) return;
    currentTankIndex = currentTankIndex <= 0 ? static_cast<int>(allTanks.size()) - 1 : currentTankIndex - 1;
    ShowTank(currentTankIndex);
}

// Keeps the panel's and the account's current tank id in step and tells the server, without
// waiting for a reply. ShowTank calls this for a tank the player can use, so merely browsing to
// such a tank changes the current one.
void GaragePanel::makeCurrent(const Tank& tank) {
    PlayerPropsManager* p = props();
    if (!p) return;
    // The account holds a record for every tank that can be current; a free tank gets its record here.
    if (!recordOf(tank.id))
        p->getPlayer().playerTanksData.push_back(PlayerTankData{.TankID = tank.id, .PlayerBoughtSkins = std::vector<std::int32_t>{0}});
    currentTankId = tank.id;
    p->getPlayer().currentTankId = tank.id;
    if (service()) service()->SendChangeTank(tank.id);
    if (MenuHub* hub = MenuHub::current()) hub->refreshArmoryShells();
}

// Shows one currency only, and coins win: 500 coins gives "x 500" with the coin icon, while a cost
// without coins shows the gem amount.
void GaragePanel::setPrice(platform::GameObject& tag, const Cost& cost) {
    const bool coins = cost.Coin > 0;
    if (platform::Text* label = PanelParts::text(tag, "Price")) label->setText("x " + std::to_string(coins ? cost.Coin : cost.Gem));
    setActive(tag, "CoinIcon", coins);
    setActive(tag, "GemIcon", !coins);
}

// Presents a tank in one of three ways, tested in this order: level too low, usable (owned or
// free), or for sale. The level comes first, so at level 3 a tank needing level 5 shows the lock
// even if it is free. An index out of range is ignored.
void GaragePanel::ShowTank(int index) {
    if (index < 0 || index >= static_cast<int>(allTanks.size())) return;
    const Tank tank = allTanks[static_cast<size_t>(index)];
    currentShowingTank = tank;
    showShellsAndStars(tank);
    // The lock and the purchase button are shared by all tanks, so both are hidden first; the
    // branches below only switch one on.
    setActive(levelLockUI.get(), false);
    setActive(tankPurchaseBtn.get(), false);
    if (playerLevel() < tank.levelNeeded) {
        setActive(levelLockUI.get(), true);
        if (platform::Text* label = levelLockUI ? levelLockUI->getComponentInChildren<platform::Text>(true) : nullptr)
            label->setText(" برس به سطح " + std::to_string(tank.levelNeeded));
    } else if (playerHasTank(tank.id) || TankIsFree(tank)) {
        makeCurrent(tank);
    } else {
        setFillersToZero();
        if (tankPurchaseBtn) {
            setPrice(*tankPurchaseBtn, tank.cost);
            tankPurchaseBtn->setActive(true);
            if (auto* button = tankPurchaseBtn->getComponent<platform::Button>()) {
                // Listeners add up. Without this, one click would also call BuyTank for tanks
                // shown earlier.
                button->onClick.removeAllListeners();
                // The listener holds its own copy of the tank, so the purchase does not depend on
                // allTanks staying unchanged, and it checks that the panel still exists when
                // clicked.
                button->onClick.addListener([self = platform::Ref<GaragePanel>(this), tank] {
                    if (self) self->BuyTank(tank);
                });
            }
        }
    }
    // Comes after makeCurrent, so the change of tank is sent before the question about its state.
    // Locked and unbought tanks are asked about as well.
    sendGetTankState(tank.id);
    // Looked up only now because makeCurrent may just have added the record.
    const PlayerTankData* record = playerHasTank(tank.id) ? recordOf(tank.id) : nullptr;
    showModel(tank.id, record ? record->CurrentSkin : 0, true);
    SetTankSkinBtns(tank.skins, tank.id);
}

// Fills the existing children of skinBtnsParent by position, skin i on child i; no buttons are
// created. With 6 children and 4 skins, children 4 and 5 stay hidden; skins beyond the child count
// are not shown.
void GaragePanel::SetTankSkinBtns(const std::vector<TankSkin>& skins, int tankId) {
    if (!skinBtnsParent) return;
    const PlayerTankData* record = playerHasTank(tankId) ? recordOf(tankId) : nullptr;
    const int selected = record ? record->CurrentSkin : 0;
    const bool owned = record != nullptr;
    platform::Transform& parent = skinBtnsParent->transform();
    for (platform::Transform* child : parent.children()) child->gameObject().setActive(false);
    lastClickedSkinBtn = nullptr;
    for (size_t i = 0; i < skins.size() && static_cast<int>(i) < parent.childCount(); ++i) {
        const TankSkin& skin = skins[i];
        platform::GameObject& button = parent.getChild(static_cast<int>(i))->gameObject();
        button.setActive(true);
        if (platform::GameObject* image = PanelParts::node(button, "Inner/Image"))
            if (auto* picture = image->getComponent<platform::Image>())
                picture->setSprite("TankSkinBtns/" + std::to_string(tankId) + "/" + std::to_string(skin.id));
        setActive(button, "Inner/Selected", skin.id == selected);
        if (skin.id == selected) lastSelectedSkinBtn = &button;
        // Buttons are reused between tanks, so the marks are cleared first; the code below only
        // turns them on.
        setActive(button, "Inner/Lock", false);
        setActive(button, "PriceTag", false);
        setActive(button, "LevelLock", false);
        // The level lock goes before the price: a skin that is both too high in level and unbought
        // shows no price tag.
        if (playerLevel() < skin.unlockLevel) {
            setActive(button, "Inner/Lock", true);
            setActive(button, "LevelLock", true);
            if (platform::Text* label = PanelParts::text(button, "LevelLock"))
                label->setText(" برس به سطح " + std::to_string(skin.unlockLevel));
        } else if (!SkinIsFree(skin) && !skinBought(tankId, skin.id)) {
            setActive(button, "Inner/Lock", true);
            if (platform::GameObject* tag = PanelParts::node(button, "PriceTag")) {
                tag->setActive(true);
                setPrice(*tag, skin.cost);
            }
        }
        // On a tank the player does not own, even a free skin is locked, except skin 0.
        if (!owned && skin.id != 0) setActive(button, "Inner/Lock", true);
        crossFade(&button, "close");
        if (platform::Button* click = PanelParts::button(button, "Inner/Image")) {
            click->onClick.removeAllListeners();
            // Keeps the skin by value, as the list belongs to the caller, and the position i, by
            // which SelectTankSkin finds the button again.
            click->onClick.addListener([self = platform::Ref<GaragePanel>(this), skin, tankId, i] {
                if (self) self->SelectTankSkin(skin, tankId, static_cast<int>(i));
            });
        }
    }
}

// The model gets the skin before any check, so locked skins can be previewed. After that a locked
// or unbought skin only gets its price tag wired, a skin of an unowned tank stops at the preview,
// and the rest are put on.
void GaragePanel::SelectTankSkin(const TankSkin& tankSkin, int currentTank, int siblingId) {
    if (createdTank) GarageTank::setSkin(*createdTank, currentTank, tankSkin.id);
    if (!skinBtnsParent || siblingId < 0 || siblingId >= skinBtnsParent->transform().childCount()) return;
    platform::GameObject& button = skinBtnsParent->transform().getChild(siblingId)->gameObject();
    if (lastClickedSkinBtn) crossFade(lastClickedSkinBtn.get(), "close");
    lastClickedSkinBtn = &button;
    crossFade(&button, "open");
    // Set before the checks because BuyTankSkin, reached through the price tag, reads the skin
    // from here.
    clickedTankSkin = tankSkin;
    const bool owned = playerHasTank(currentTank);
    const bool levelLocked = playerLevel() < tankSkin.unlockLevel;
    const bool free = SkinIsFree(tankSkin);
    if (levelLocked || (!free && !skinBought(currentTank, tankSkin.id))) {
        // A free skin can get here only through its level, so there is nothing to buy.
        if (free) return;
        if (platform::Button* tag = PanelParts::button(button, "PriceTag")) {
            tag->onClick.removeAllListeners();
            tag->onClick.addListener([self = platform::Ref<GaragePanel>(this), owned] {
                if (!self) return;
                if (owned) self->BuyTankSkin();
                else if (MenuHub* hub = MenuHub::current()) hub->showSuccessOrFailurePanel(false, "ابتدا باید تانک را بخرید!");
            });
        }
        return;
    }
    if (!owned) return;
    // Off before on: when the button is already the selected one, or none is remembered, both
    // lines act on the same button and it must end up marked.
    setActive(PanelParts::node(lastSelectedSkinBtn ? *lastSelectedSkinBtn : button, "Inner/Selected"), false);
    setActive(button, "Inner/Selected", true);
    lastSelectedSkinBtn = &button;
    // The account takes the new skin at once; no reply is awaited.
    if (PlayerTankData* record = props() ? props()->getPlayerCurrentTankData() : nullptr) record->CurrentSkin = tankSkin.id;
    if (service()) service()->SendChangeTankSkin(tankSkin.id, currentTankId);
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent("SelectSkin:" + std::to_string(tankSkin.id));
}

// Sends the request only if both currencies suffice; nothing is deducted until the reply. Tank and
// skin purchases share purchase_, so a second one of either kind is ignored while the first is
// waiting.
void GaragePanel::BuyTank(const Tank& tank) {
    PlayerPropsManager* p = props();
    MenuHub* hub = MenuHub::current();
    if (!p || !service() || purchaseWaiting()) return;
    if (p->hasCoin(tank.cost.Coin) && p->hasGem(tank.cost.Gem)) {
        cuuerntTankToBuy = tank;
        // Marked before sending, since the reply handler drops replies that find no tank purchase
        // waiting.
        purchase_ = Purchase::Tank;
        service()->SendBuyTank(tank.id);
        if (hub) hub->showOrHideLoading(true);
    } else if (hub && tank.cost.Coin > 0) {
        hub->showOrHideNotEnoughCoins(true);
    } else if (hub && tank.cost.Gem > 0) {
        hub->showOrHideNotEnoughGems(true);
    }
}

void GaragePanel::NetworkService_OnBuyTankDataReady(const BuyTankRes& res) {
    // Only the reply to the garage's own purchase.
    if (purchase_ != Purchase::Tank) return;
    // Cleared before the result is looked at, so a refusal also makes room for the next purchase.
    purchase_ = Purchase::None;
    MenuHub* hub = MenuHub::current();
    if (hub) hub->showOrHideLoading(false);
    if (!res.Result || !cuuerntTankToBuy) {
        if (hub) hub->showSuccessOrFailurePanel(false, res.Message.value_or(""));
        return;
    }
    PlayerPropsManager* p = props();
    if (!p) return;
    const Tank tank = *cuuerntTankToBuy;
    const std::string item = "Tank" + std::to_string(tank.id);
    setActive(tankPurchaseBtn.get(), false);
    currentTankId = tank.id;
    p->getPlayer().currentTankId = tank.id;
    // The price is taken from the tank remembered by BuyTank, not from the reply.
    p->decreaseCoin(tank.cost.Coin, "Tank", item);
    p->decreaseGem(tank.cost.Gem, "Tank", item);
    PlayerPropsManager::updateTextSetters();
    if (!recordOf(tank.id))
        p->getPlayer().playerTanksData.push_back(PlayerTankData{.TankID = tank.id, .PlayerBoughtSkins = std::vector<std::int32_t>{0}});
    if (service()) service()->SendChangeTank(tank.id);
    if (hub) hub->refreshArmoryShells();
    sendGetTankState(tank.id);
}

// Buys the skin last clicked, for currentTankId rather than for a tank passed in. As with BuyTank,
// the cost is deducted only when the reply accepts it.
void GaragePanel::BuyTankSkin() {
    PlayerPropsManager* p = props();
    MenuHub* hub = MenuHub::current();
    if (!p || !service() || !clickedTankSkin || purchaseWaiting()) return;
    const Cost& cost = clickedTankSkin->cost;
    if (p->hasCoin(cost.Coin) && p->hasGem(cost.Gem)) {
        purchase_ = Purchase::Skin;
        // Clicks on other skins while the reply is out do not change what is being bought.
        skinToBuy_ = clickedTankSkin;
        skinBtnToBuy_ = lastClickedSkinBtn;
        service()->SendBuyTankSkin(currentTankId, clickedTankSkin->id);
        if (hub) hub->showOrHideLoading(true);
    } else if (hub && cost.Coin > 0) {
        hub->showOrHideNotEnoughCoins(true);
    } else if (hub && cost.Gem > 0) {
        hub->showOrHideNotEnoughGems(true);
    }
}

void GaragePanel::NetworkService_OnBuyTankSkinDataReady(const BuyTankSkinRes& res) {
    // Only the reply to the garage's own purchase.
    if (purchase_ != Purchase::Skin) return;
    purchase_ = Purchase::None;
    MenuHub* hub = MenuHub::current();
    if (hub) hub->showOrHideLoading(false);
    if (!res.Result || !skinToBuy_) {
        if (hub) hub->showSuccessOrFailurePanel(false, res.Message.value_or(""));
        return;
    }
    PlayerPropsManager* p = props();
    if (!p) return;
    const TankSkin skin = *skinToBuy_;
    p->BuyTankSkin(skin.id);
    // A bought skin is worn straight away, so the record changes here and SendChangeTankSkin below
    // tells the server separately.
    if (PlayerTankData* record = p->getPlayerCurrentTankData()) record->CurrentSkin = skin.id;
    const std::string item = "Tank" + std::to_string(currentTankId) + "_" + skin.spriteName;
    p->decreaseCoin(skin.cost.Coin, "Cosmetic", item);
    p->decreaseGem(skin.cost.Gem, "Cosmetic", item);
    PlayerPropsManager::updateTextSetters();
    if (lastSelectedSkinBtn) setActive(*lastSelectedSkinBtn, "Inner/Selected", false);
    // The marks go to the button remembered when the request was sent. If the player clicked
    // another skin meanwhile, lastClickedSkinBtn would point to the wrong one.
    if (platform::GameObject* button = skinBtnToBuy_.get()) {
        setActive(*button, "Inner/Lock", false);
        setActive(*button, "PriceTag", false);
        setActive(*button, "Inner/Selected", true);
        lastSelectedSkinBtn = button;
    }
    if (service()) service()->SendChangeTankSkin(skin.id, currentTankId);
    if (GameAnalyticsScript::instance) {
        // Each currency is reported on its own and zero amounts are left out: 300 coins and 0 gems
        // gives one coin event.
        if (skin.cost.Coin > 0) GameAnalyticsScript::instance->coinSink(skin.cost.Coin, FlowReason::TANK_SKIN);
        if (skin.cost.Gem > 0) GameAnalyticsScript::instance->gemSink(skin.cost.Gem, FlowReason::TANK_SKIN);
    }
}
