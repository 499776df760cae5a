// The menu controller's shop road: the visible shop layout and its quick scroll, the purchase and its
// result, the reward and purchase-failed panels, and coins for a video.
#include "menu/UIManagerMenu.h"

#include "menu/MenuNodes.h"
#include "menu/MenuTexts.h"
#include "menu/OtherProfilePanel.h"
#include "menu/ShopPanel.h"
#include "progression/EventManager.h"
#include "screens/MatchMakingPanel.h"
#include "screens/ScreenNetwork.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkConnector.h"
#include "net/NewNetworkService.h"
#include "protocol/formatters/Dump.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

using namespace common::duneforge;

namespace {

// Empty when the resources or their shop details are not there; an empty name matches neither
// named group, so getShopPanelByGroup then falls to the default panel.
std::string shopGroup() {
    if (!GameResourcesHolder::instance || !GameResourcesHolder::instance->gameDetails.shop) return {};
    return GameResourcesHolder::instance->gameDetails.shop->prefabName;
}

// One stop of the quick scroll, as normalized positions from 0 to 1. Each stop needs a value per
// layout because the same section lies elsewhere in each: gems are at 0.794 in "group-e", 0.475 in
// "group-f" and 0.235 vertically in the default one.
struct ScrollStop {
    float groupE, groupF, other;
};
// Horizontal positions for "group-e" and "group-f", vertical ones for the default layout.
constexpr ScrollStop scrollTop{0, 0, 1};
constexpr ScrollStop scrollCoins{0.38f, 1, 0.546f};
constexpr ScrollStop scrollGems{0.794f, 0.475f, 0.235f};

// What a purchase's logs and analytics may carry in place of its token.
constexpr const char* hiddenToken = "<redacted>";

} // namespace

// The group is read anew on each call, so the answer can change once the shop details arrive. The
// result is null when the chosen panel is not set, and callers have to check it.
ShopPanel* UIManagerMenu::getShopPanelByGroup() const {
    const std::string group = shopGroup();
    if (group == "group-e") return shopPanelSecondGroup.get();
    if (group == "group-f") return shopPanelThirdGroup.get();
    return shopPanel.get();
}

DailyMissionShopParts* UIManagerMenu::dailyMissionShopParts() { return getShopPanelByGroup(); }

void UIManagerMenu::OpenShop(bool openOrClose) {
    platform::Log::info("[UIManagerMenu] OpenShop");
    if (ShopPanel* shop = getShopPanelByGroup()) shop->gameObject().setActive(openOrClose);
}

// Takes a target for both axes but uses one: horizontal for "group-e" and "group-f", vertical for
// the rest. The move starts from the present position, so a scroll begun halfway does not jump.
void UIManagerMenu::scrollShopTo(float horizontal, float vertical) {
    ShopPanel* shop = getShopPanelByGroup();
    platform::ScrollView* scroll = shop ? shop->scrollRect.get() : nullptr;
    if (!scroll) return;
    const std::string group = shopGroup();
    const bool sideways = group == "group-e" || group == "group-f";
    // The tween outlives this call, so its callback holds a Ref and tests it at each step; a raw
    // pointer would dangle if the scroll view were destroyed during the move.
    platform::Ref<platform::ScrollView> target(scroll);
    if (sideways) {
        platform::Tweens::value(scroll->horizontalNormalizedPosition(), horizontal, ShopScrollDuration, [target](float v) {
            if (target) target->setHorizontalNormalizedPosition(v);
        }, &scroll->gameObject());
    } else {
        platform::Tweens::value(scroll->verticalNormalizedPosition(), vertical, ShopScrollDuration, [target](float v) {
            if (target) target->setVerticalNormalizedPosition(v);
        }, &scroll->gameObject());
    }
}

namespace {
// Every group but "group-e" gets the "group-f" value, the default layout too. That does no harm
// there, because scrollShopTo ignores the horizontal value for the default layout.
float sidewaysStop(const ScrollStop& stop) { return shopGroup() == "group-e" ? stop.groupE : stop.groupF; }
} // namespace

void UIManagerMenu::setShopPanelScrollValueOnTop() { scrollShopTo(sidewaysStop(scrollTop), scrollTop.other); }
void UIManagerMenu::setShopPanelScrollValueOnCoin() { scrollShopTo(sidewaysStop(scrollCoins), scrollCoins.other); }
void UIManagerMenu::setShopPanelScrollValueOnGem() { scrollShopTo(sidewaysStop(scrollGems), scrollGems.other); }

// Only sends the request and shows the loading panel. No balance changes here: the price and the
// goods are booked in onPurchase, once the server has answered.
void UIManagerMenu::purchase(const DuneforgeShopItem& shopItem) {
    MenuNodes::setActive(purchaseLoadingPanel.get(), true);
    std::string dumped;
    MessagePack::dumpRecord(dumped, shopItem); // the token shows as redacted
    platform::Log::info("shopItem called. " + dumped);
    // The item is captured by copy because the connector may run this after purchase has returned,
    // when the caller's reference may no longer be valid. The service is looked up at that time
    // too, not now.
    auto send = [item = shopItem] {
        platform::Log::info(fmt::format("network connected => {}:{}:{}", item.SKU.value_or(""), hiddenToken, item.Price));
        if (auto* service = ScreenNetwork::service()) service->SendPurchase(item.SKU, item.Token, GameResourcesHolder::getMarket());
    };
    // With a connector, the sending is left to it until there is a connection; without one, the
    // request goes out only if the service is connected already.
    if (NewNetworkConnector::instance) NewNetworkConnector::instance->doSomeThingAfterConnected(send);
    else if (auto* service = ScreenNetwork::service(); service && service->IsConnected()) send();
}

// Books the server's answer to purchase: first the price is taken, then each kind of goods is
// added, with a matching analytics event for each currency. A gem item with Price 50 and Coins
// 1000 gives a gem sink of 50, then a coin source of 1000.
void UIManagerMenu::onPurchase(const PurchaseRes& res) {
    MenuNodes::setActive(purchaseLoadingPanel.get(), false);
    auto* ga = GameAnalyticsScript::instance.get();
    // A positive result without an item counts as a failure as well, since there would be no price
    // or goods to book.
    if (!res.Result || !res.ShopItem) {
        if (ga) ga->sendCriticalEvent(fmt::format("purchase not verified by server\n{}", res.Error.value_or("")));
        showPurchaseFailedPanel(PurchaseNotVerifiedCode, res.Error.value_or(""));
        return;
    }
    const DuneforgeShopItem& item = *res.ShopItem;
    const std::string sku = item.SKU.value_or("");
    Utility::printInDebugText("verified: true");
    Utility::printInDebugText(fmt::format("NetworkService_OnPurchaseDataReady \n{}", hiddenToken));
    if (ga) ga->sendInfoEvent(fmt::format("Server OnPurchaseVerified callback\n{}\n{}", hiddenToken, sku));

    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (props) {
        // Every currency other than COIN is charged as gems, so a new currency needs its own
        // branch here.
        if (item.PurchaseCurrency == PurchaseCurrency::COIN) {
            if (ga) ga->coinSink(item.Price, FlowReason::SHOP);
            props->decreaseCoin(item.Price, "Shop", sku);
        } else {
            if (ga) ga->gemSink(item.Price, FlowReason::SHOP);
            props->decreaseGem(item.Price, "Shop", sku);
        }
        if (item.Gems > 0) {
            props->increaseGem(item.Gems, "Shop", sku);
            if (ga) ga->gemSource(item.Gems, FlowReason::SHOP);
        }
        if (item.Coins > 0) {
            props->increaseCoin(item.Coins, "Shop", sku);
            if (ga) ga->coinSource(item.Coins, FlowReason::SHOP);
        }
        if (item.Tickets > 0) {
            props->increaseTicket(item.Tickets, "Shop", sku);
            if (ga) ga->ticketSource(item.Tickets, FlowReason::SHOP);
        }
        // A factor of 1 would leave the XP as it is, so only a larger one counts as a boost. The
        // props take the new factor before the menu's own setXpFactor runs.
        if (item.XpFactor > 1) {
            props->setXpFactor(item.XpFactor, item.XpFactorDuration);
            setXpFactor();
        }
        if (item.WeaponCounts)
            for (const auto& weapon : *item.WeaponCounts) {
                if (!weapon) continue;
                // The lookup only supplies a readable name. A shell with an unknown id is still
                // added, with the id itself as its name.
                const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(weapon->ID) : nullptr;
                props->increaseShell(weapon->ID, "Weapon_Shop_Bundle", shell ? shell->shellNameEn : std::to_string(weapon->ID),
                                     "WPN_Shop_Bundle" + sku, weapon->Count, true);
            }
    }
    if (ga) ga->customEvent(fmt::format("PurchaseSucced: {}", sku));
    // The ordered map makes the panel fill its slots by ascending shell id, whatever order the
    // server listed them in.
    std::map<int, int> weapons;
    for (const auto& [id, count] : Utility::convertWeaponCountsToDictionary(item.WeaponCounts)) weapons[id] = count;
    showPurchaseSucceedPanel(item.Coins, item.Gems, item.Tickets, item.XpFactor, item.XpFactorDuration,
                             weapons.empty() ? std::nullopt : std::optional(weapons), MenuTexts::purchaseSucceeded);
}

// Shows what was gained and changes no balance; onPurchase and onIncreaseCoinOnWatchedAd book the
// amounts before they call it. A zero amount, or a factor of at most 1, hides its line.
void UIManagerMenu::showPurchaseSucceedPanel(int coins, int gems, int tickets, float xpFactor, int xpFactorDuration,
                                             const std::optional<std::map<int, int>>& weapons, const std::string& message) {
    MenuNodes::setActive(purchaseLoadingPanel.get(), false);
    if (!purchaseSucceededPanel) return;
    purchaseSucceededPanel->setActive(true);
    platform::GameObject* box = MenuNodes::child(purchaseSucceededPanel.get(), {0});
    if (!box) return;
    // Lines are found by name, and a layout without one of them skips it. A line that is not shown
    // is switched off explicitly, because the panel is reused and would otherwise still show the
    // previous purchase's line.
    auto line = [box](std::string_view name, bool shown, const std::string& text) {
        platform::Transform* t = box->transform().find(name);
        if (!t) return;
        t->gameObject().setActive(shown);
        if (shown)
            if (auto* label = t->gameObject().getComponent<platform::Text>()) label->setText(text);
    };
    line("Message", !message.empty(), message);
    line("Gems", gems > 0, MenuTexts::gemsAdded(gems));
    line("Coins", coins > 0, MenuTexts::coinsAdded(coins));
    line("Tickets", tickets > 0, MenuTexts::ticketsAdded(tickets));
    line("Xp", xpFactor > 1, MenuTexts::xpFactorActivated(xpFactor, xpFactorDuration));

    platform::Transform* row = box->transform().find("Shells");
    if (!row) return;
    if (!weapons || weapons->empty()) {
        row->gameObject().setActive(false);
        return;
    }
    // All slots go off first, so a smaller bundle leaves nothing of the one before: two shells
    // after four light slots 0 and 1, while 2 and 3 stay dark.
    for (platform::Transform* slot : row->children()) slot->gameObject().setActive(false);
    row->gameObject().setActive(true);
    size_t next = 0;
    for (const auto& [id, count] : *weapons) {
        // Kinds beyond the number of slots are left out of the display only; onPurchase has
        // already added them.
        if (next >= row->children().size()) break;
        platform::GameObject* slot = &row->children()[next++]->gameObject();
        slot->setActive(true);
        const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(id) : nullptr;
        if (platform::GameObject* icon = MenuNodes::child(slot, {0}))
            if (auto* image = icon->getComponent<platform::Image>(); image && shell) image->setSprite(shell->spriteInMenu);
        MenuNodes::setText(slot, {1}, std::to_string(count));
    }
    // The shell counts have changed by now, so the armory has to read them again.
    refreshArmoryShells();
}

void UIManagerMenu::refreshArmoryShells() {
    if (armoryPanelScript) armoryPanelScript->setArmoryShells();
}

void UIManagerMenu::showNotEnoughTicketPanel() {
    if (eventManager) eventManager->showNotEnoughTicketPanel();
}

void UIManagerMenu::showNotEnoughBulletsPanel() {
    if (youDontHaveEnoughBulletsPanel) youDontHaveEnoughBulletsPanel->setActive(true);
}

// A reply without player data opens nothing. The panel is searched for by type, and the first one
// found is activated before it is filled.
void UIManagerMenu::showOtherProfilePanel(const common::duneforge::GetProfileRes& profile) {
    if (!profile.FullPlayerData) return;
    const auto panels = platform::findObjectsOfType<OtherProfilePanel>(true);
    if (panels.empty()) return;
    const common::duneforge::FullPlayerData& p = *profile.FullPlayerData;
    panels.front()->gameObject().setActive(true);
    // The nickname comes first, then the username, then an empty name.
    panels.front()->ShowProfilePanel(p.InviteCode.value_or(""), p.Nickname.value_or(p.Username.value_or("")), p.Avatar,
                                     p.Level, p.WinCount, p.LoseCount, p.CurrentTankID, p.CurrentTankSkin);
}

// Tests the whole hierarchy, so a panel that is itself on but sits under an inactive parent counts
// as not shown.
bool UIManagerMenu::isMatchMakingPanelShown() const {
    return matchMakingPanel && matchMakingPanel->gameObject().activeInHierarchy();
}

// A message wins over the code, which is used only to choose a text when the message is empty.
// onPurchase passes the server's error, so a refusal without one shows the text for
// PurchaseNotVerifiedCode.
void UIManagerMenu::showPurchaseFailedPanel(int errorCode, const std::string& message) {
    MenuNodes::setActive(purchaseLoadingPanel.get(), false);
    if (!purchaseFailedPanel) return;
    purchaseFailedPanel->setActive(true);
    MenuNodes::setText(purchaseFailedPanel.get(), {0, 0}, message.empty() ? MenuTexts::purchaseFailed(errorCode) : message);
}

// Watching adds no coins by itself: a rewarded video only makes the callback ask the server, and
// the coins are booked in onIncreaseCoinOnWatchedAd when the reply comes. A video that was not
// rewarded sends nothing.
void UIManagerMenu::watchVideoToGetCoinClicked() {
    if (!MenuAndGameplayCommonThings::instance) return;
    MenuAndGameplayCommonThings::instance->watchVideo(
        [](bool rewarded) {
            if (!rewarded) return;
            if (auto* service = ScreenNetwork::service()) service->SendIncreaseCoinOnWatchedAd();
        },
        loadingVideoPanel.get(), "ArmoryOrGarage", "Not_Enough_Coin");
}

// The amount is the server's, not one worked out here. The zeros and the missing weapons leave
// just the message and the coins line on the panel.
void UIManagerMenu::onIncreaseCoinOnWatchedAd(const IncreaseCoinOnWatchedAdRes& res) {
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->coinRecievedOnWatchVideo(res.Coins);
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->increaseCoin(res.Coins, "Shop", "Low_Coin_Ad");
    showPurchaseSucceedPanel(res.Coins, 0, 0, 0, 0, std::nullopt, MenuTexts::doneSuccessfully);
}
