/*
 * Builds the armory's list of shell cards and handles purchases from it. A rebuild orders the
 * current tank's shells and then the common ones, makes a card for each from layouts, and binds
 * its buy button to buyOne. A purchase changes the local account and only the affected card at
 * once. When the panel is disabled, it asks the server for the player's resources; the reply
 * overwrites the local values and triggers another rebuild. Callbacks hold the panel through a Ref
 * and check it, because the panel may be gone by the time they run.
 */
#include "menu/ArmoryPanel.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkConnector.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

namespace {

using ShellList = std::vector<std::shared_ptr<AbsShell>>;

// The card's parts, by path below the card.
constexpr const char* cardIcon = "IconGroup/Icon";
constexpr const char* cardName = "IconGroup/NameGroup/Name";
constexpr const char* cardSlots = "IconGroup/NameGroup/Slots";
constexpr const char* cardCount = "CountGroup/Count";
constexpr const char* cardFlyTarget = "CountGroup/FlyTarget";
constexpr const char* cardPriceGroup = "PriceGroup";
constexpr const char* cardPrice = "PriceGroup/Price";
constexpr const char* cardBuy = "BuyButton";
constexpr const char* cardLock = "Lock";
constexpr const char* cardLockLabel = "Lock/Label";
constexpr const char* cardRedDot = "RedDot";

// Keeps the order of the ids, which the later stable sorts rely on for ties, and drops ids the
// catalogue does not know.
ShellList shellsOf(const std::vector<int>& ids) {
    ShellList out;
    if (!GameResourcesHolder::instance) return out;
    for (int id : ids)
        if (auto shell = GameResourcesHolder::instance->getShellById(id)) out.push_back(std::move(shell));
    return out;
}

// Unlocked first (by level, highest first; ties by `unlockedTie`), then locked (lowest level first).
template <class Tie>
ShellList ordered(const ShellList& shells, int level, Tie unlockedTie) {
    ShellList unlocked, locked;
    // A shell whose needed level equals the player's level counts as unlocked. At level 5, shells
    // needing 1, 5, 8 and 6 come out as 5, 1, 6, 8.
    for (const auto& s : shells) (level >= s->levelNeeded ? unlocked : locked).push_back(s);
    std::stable_sort(unlocked.begin(), unlocked.end(), [&](const auto& a, const auto& b) {
        if (a->levelNeeded != b->levelNeeded) return a->levelNeeded > b->levelNeeded;
        return unlockedTie(*a, *b);
    });
    std::stable_sort(locked.begin(), locked.end(), [](const auto& a, const auto& b) { return a->levelNeeded < b->levelNeeded; });
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

// Hides the loading cover and gives the account the server's shells and resources.
void takeResources(const common::duneforge::GetPlayerResourcesRes& res) {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(false);
    if (PlayerPropsManager* props = PlayerPropsManager::instance.get()) {
        // A reply without a weapon list leaves the account's shells as they are, while gems, coins
        // and tickets are still taken.
        if (res.Weapons) props->syncWeapons(*res.Weapons);
        props->syncResources(res.Gems, res.Coins, res.Tickets);
    }
}

// A card layout that lacks the part is tolerated: the text is simply not shown.
void setText(platform::GameObject& root, std::string_view path, const std::string& text) {
    if (platform::Text* t = PanelParts::text(root, path)) t->setText(text);
}

} // namespace

void ArmoryPanel::awake() {
    platform::GameObject& root = gameObject();
    // Both lookups may fail and leave a null behind; the code that uses the scroll view or the
    // holder checks for that.
    if (platform::GameObject* scroll = PanelParts::node(root, "Scroll")) scrollRect = scroll->getComponent<platform::ScrollView>();
    shellPanelsHolder = PanelParts::node(root, "Scroll/Viewport/Content");
}

void ArmoryPanel::start() { setArmoryShells(); }

std::vector<std::shared_ptr<AbsShell>> ArmoryPanel::getOrderedShells(int currentTankId, int& seporatorIndex) {
    // Without the player manager the level is 0, so shells needing level 1 or more are sorted as
    // locked.
    const int level = PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayerLevel() : 0;
    std::vector<int> own;
    if (GameResourcesHolder::instance) {
        const GameDetails& config = GameResourcesHolder::instance->gameDetails;
        for (const Tank& t : config.tanks)
            if (t.id == currentTankId) {
                // An unknown tank id leaves this list empty, and the result then holds only common
                // shells.
                own = t.weapons;
                break;
            }
    }
    const std::vector<int> common = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.commonWeapons : std::vector<int>{};
    // The tie rule treats equal levels as equivalent, so the stable sort keeps them in the order
    // of the tank's own weapon list.
    ShellList result = ordered(shellsOf(own), level, [](const AbsShell&, const AbsShell&) { return false; });
    // The number of tank shells is also the index of the first common shell, which is where the
    // caller puts the second separator. It must be taken before the common shells are appended.
    seporatorIndex = static_cast<int>(result.size());
    // Among unlocked common shells of the same level, the higher id comes first; locked ones of
    // the same level keep their configured order.
    const ShellList commons = ordered(shellsOf(common), level, [](const AbsShell& a, const AbsShell& b) { return a.id > b.id; });
    result.insert(result.end(), commons.begin(), commons.end());
    return result;
}

platform::GameObject* ArmoryPanel::addFromLayout(const char* layout) {
    if (!shellPanelsHolder) return nullptr;
    platform::GameObject* o = platform::UiLayout::load(layout, &shellPanelsHolder->transform());
    // Separators and the closing empty panel are tracked here; shell cards are left out because
    // setArmoryShells records them in shellPanels.
    if (o && layout != shellPanelLayout) createdSeporatorsAndEmpties.emplace_back(o);
    return o;
}

void ArmoryPanel::setArmoryShells() {
    ++refreshCount_;
    if (shellPanelsHolder)
        for (platform::Transform* child : shellPanelsHolder->transform().children()) {
            // Hidden before being destroyed, so an old card cannot show next to the new ones even
            // if its removal is delayed.
            child->gameObject().setActive(false);
            platform::destroy(&child->gameObject());
        }
    for (const auto& o : createdSeporatorsAndEmpties)
        if (o) platform::destroy(o.get());
    shellPanels.clear();
    createdSeporatorsAndEmpties.clear();
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // The old cards are already gone at this point, so without player data the list stays empty
    // and shows no outdated counts.
    if (!props || !shellPanelsHolder) return;
    Player& player = props->getPlayer();
    int seporatorIndex = 0;
    const ShellList shells = getOrderedShells(player.currentTankId, seporatorIndex);
    const int level = props->getPlayerLevel();
    addFromLayout(specialSeparatorLayout);
    for (size_t j = 0; j < shells.size(); ++j) {
        // With 4 tank shells the separator goes in just before index 4. With no common shells the
        // index equals the list size and is never reached, so there is no second separator.
        if (static_cast<int>(j) == seporatorIndex) addFromLayout(commonSeparatorLayout);
        const std::shared_ptr<AbsShell>& shell = shells[j];
        platform::GameObject* card = addFromLayout(shellPanelLayout);
        // Only this card is skipped when its layout fails to load; the positions of the others
        // still follow the index in the shell list.
        if (!card) continue;
        const int owned = props->getShellCount(shell->id);
        const int slots = shell->countInRound;
        if (platform::GameObject* icon = PanelParts::node(*card, cardIcon))
            if (auto* image = icon->getComponent<platform::Image>()) image->setSprite(shell->spriteInMenu);
        setText(*card, cardName, shell->shellName);
        setText(*card, cardCount, std::to_string(owned));
        const int price = shell->price;
        setText(*card, cardPrice, price == 0 ? std::string("رایگان") : std::to_string(price));
        if (platform::GameObject* row = PanelParts::node(*card, cardSlots))
            for (int s = 0; s < slots; ++s) {
                platform::GameObject* slot = platform::UiLayout::load(emptyShellLayout, &row->transform());
                // The row gets one slot per shell usable in a round, and the first ones are
                // filled. With 3 slots, owning 5 fills all 3 and owning 1 fills only the first.
                if (slot && s < std::min(owned, slots)) platform::UiLayout::load(fullShellLayout, &slot->transform());
            }
        // The same level test as in the sorting, so the cards shown as locked are exactly those
        // placed after the unlocked ones of their group.
        const bool locked = level < shell->levelNeeded;
        platform::Button* buy = PanelParts::button(*card, cardBuy);
        if (buy) buy->setInteractable(!locked);
        if (platform::GameObject* lock = PanelParts::node(*card, cardLock)) lock->setActive(locked);
        if (locked) setText(*card, cardLockLabel, "سطح " + std::to_string(shell->levelNeeded));
        setImagesAndTextesAlpha(*card, 1);
        if (buy) {
            buy->onClick.removeAllListeners();
            // The listener owns the shell through its shared pointer but only refers to the panel
            // and the card, so a click after either is gone does nothing.
            buy->onClick.addListener([self = platform::Ref<ArmoryPanel>(this), cardRef = platform::Ref<platform::GameObject>(card), shell] {
                if (self && cardRef) self->buyOne(*cardRef, shell);
            });
        }
        shellPanels.emplace_back(card);
        // The red-dot script is told which shell it stands for, since the card layout is the same
        // for every shell.
        if (platform::GameObject* dot = PanelParts::node(*card, cardRedDot))
            if (auto* script = dot->getComponent<RedDotNotifScript>()) script->intParameter = shell->id;
        // Compared by id, not by pointer. The mark stays set until a purchase clears it, so every
        // rebuild before that asks for this scroll again.
        if (player.recentlyUnlockedShell && player.recentlyUnlockedShell->id == shell->id) setScrollValue(static_cast<int>(j));
    }
    addFromLayout(emptyPanelLayout);
}

void ArmoryPanel::setImagesAndTextesAlpha(platform::GameObject& card, float alpha) {
    for (platform::Graphic* g : card.getComponentsInChildren<platform::Graphic>(true)) {
        platform::Color c = g->color;
        c.a = alpha;
        g->color = c;
    }
}

void ArmoryPanel::setScrollValue(int i) {
    // A rebuild can run while the panel is hidden, as when the reply to the request sent from
    // onDisable arrives; no scroll animation is started then.
    if (!scrollRect || !gameObject().activeInHierarchy()) return;
    const size_t all = GameResourcesHolder::instance ? GameResourcesHolder::instance->shells.size() : 0;
    if (all == 0) return;
    // Index 0 gives 1 and later cards give smaller values: card 5 with 20 shells in the catalogue
    // gives 1 - 5 / 20 = 0.75. The divisor is the whole catalogue, not the number of cards, and
    // the check above keeps it from being zero.
    const float y = 1.0f - static_cast<float>(i) / static_cast<float>(all);
    platform::Tweening::scroll(*scrollRect, {scrollRect->horizontalNormalizedPosition(), y}, scrollTime);
}

void ArmoryPanel::buyOne(platform::GameObject& card, const std::shared_ptr<AbsShell>& shell) {
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props) return;
    const int price = shell->price;
    // Tested before any animation, analytics event or account change, so a refused purchase leaves
    // no trace besides the notice.
    if (!props->hasCoin(price)) {
        if (MenuHub* hub = MenuHub::current()) hub->showOrHideNotEnoughCoins(true);
        return;
    }
    platform::GameObject* priceGroup = PanelParts::node(card, cardPriceGroup);
    platform::GameObject* target = PanelParts::node(card, cardFlyTarget);
    // The flying image is decoration only: if a part or the layout is missing, the purchase below
    // still goes through.
    if (priceGroup && target)
        if (platform::GameObject* flying = platform::UiLayout::load(shellLayout, &priceGroup->transform())) {
            if (auto* image = flying->getComponent<platform::Image>()) image->setSprite(shell->spriteInMenu);
            platform::Ref<platform::GameObject> ref(flying);
            platform::Tweening::move(flying->transform(), target->transform().position(), flyTime)
                ->setEase(platform::Ease::OutQuad)
                .onComplete([ref] { if (ref) platform::destroy(ref.get(), flyLinger); });
            platform::Tweening::scale(flying->transform(), {flyScale, flyScale}, flyScaleTime)
                ->setEase(platform::Ease::OutQuad)
                .setLoops(2, platform::Tween::LoopType::Yoyo);
        }
    // Must be read before buyShell changes the count, because it is also the index of the first
    // empty slot. Owning 2 of 4 fills child 2, the third slot; owning 4 or more leaves the row
    // alone.
    const int before = props->getShellCount(shell->id);
    if (before < shell->countInRound)
        if (platform::GameObject* row = PanelParts::node(card, cardSlots))
            if (platform::Transform* slot = row->transform().getChild(before))
                platform::UiLayout::load(fullShellLayout, slot);
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->weaponBought(price);
    props->buyShell(shell->shellNameEn, shell->id, price, 1);
    // Read again after the purchase so that the card shows the account's own number.
    setText(card, cardCount, std::to_string(props->getShellCount(shell->id)));
    PlayerPropsManager::updateTextSetters();
    // Buying any shell clears the mark, so later rebuilds no longer scroll to the recently
    // unlocked one. The card's red dot is checked after this.
    props->getPlayer().recentlyUnlockedShell = nullptr;
    if (platform::GameObject* dot = PanelParts::node(card, cardRedDot))
        if (auto* script = dot->getComponent<RedDotNotifScript>()) script->checkToShowRedDotNotif();
}

void ArmoryPanel::onDisable() { syncWeaponsWithServer(); }

void ArmoryPanel::syncWeaponsWithServer() {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    if (!service) return;
    if (!service->IsConnected()) {
        // A request now would get no reply: it goes out once the connection is back.
        if (NewNetworkConnector::instance)
            NewNetworkConnector::instance->doSomeThingAfterConnected([self = platform::Ref<ArmoryPanel>(this)] {
                // The whole method runs again, so the service and the connection are checked
                // afresh; if the panel was destroyed during the wait, nothing is requested.
                if (self) self->syncWeaponsWithServer();
            });
        return;
    }
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(true);
    // The cover waits for the reply; a lost connection brings none, so it hides then.
    lostWhileSyncing_ = service->OnDisconnected.listen([self = platform::Ref<ArmoryPanel>(this)] {
        if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(false);
        if (self) self->lostWhileSyncing_.reset();
    });
    // While the panel exists the reply goes through onGetPlayerResources, which also redraws the
    // cards; otherwise only the account and the shared texts are updated.
    service->SendGetPlayerResources([self = platform::Ref<ArmoryPanel>(this)](const common::duneforge::GetPlayerResourcesRes& res) {
        // The account takes the server's values even when the armory is gone; only the drawing needs it.
        if (self) return self->onGetPlayerResources(res);
        takeResources(res);
        PlayerPropsManager::updateTextSetters();
    });
}

void ArmoryPanel::onGetPlayerResources(const common::duneforge::GetPlayerResourcesRes& res) {
    // The reply has arrived, so the disconnect handler is dropped first and a later disconnect
    // cannot hide a cover that something else is showing.
    lostWhileSyncing_.reset();
    takeResources(res);
    // Has to follow takeResources, because the cards read their counts from the account it has
    // just updated.
    setArmoryShells();
    PlayerPropsManager::updateTextSetters();
}
