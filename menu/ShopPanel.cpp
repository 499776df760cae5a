/*
 * Fills the shop tab from the configuration and takes a purchase from the pack button through a
 * confirmation to the menu controller. Binding comes first, in awake; start then writes the labels
 * once and hides sections that have no packs. A pack click goes through ask, which copies the pack
 * into packClicked and may open a question; OK goes through confirm, which hands that copy to
 * UIManagerMenu. Pack indices come from the layout's actions and are checked against the current
 * configuration before use.
 */
#include "menu/ShopPanel.h"

#include "menu/MenuNodes.h"
#include "menu/MenuTexts.h"
#include "menu/UIManagerMenu.h"
#include "screens/EnableDelayedCancel.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/GameDetailsRecords.h"
#include "data/GameResourcesHolder.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"

using common::duneforge::DuneforgeShopItem;
using common::duneforge::PurchaseCurrency;

// The index is shared by all instances of the panel, while the chosen pack itself is kept per
// instance.
int ShopPanel::clickedPackIndex = 0;

namespace {

// The label of a part: on the part itself, or on its first child.
void setLabel(platform::GameObject* part, const std::string& text) {
    if (!part) return;
    if (auto* label = part->getComponent<platform::Text>()) label->setText(text);
    else MenuNodes::setText(part, {0}, text);
}

// The badge is the button's fourth child. It is switched on or off according to the text, so a
// pack with no tag, or an empty one, shows no badge.
void showTag(platform::GameObject* button, const DuneforgeShopItem& pack) {
    platform::GameObject* tag = MenuNodes::child(button, {3});
    if (!tag) return;
    const std::string text = pack.Tag.value_or("");
    tag->setActive(!text.empty());
    if (!text.empty()) setLabel(tag, text);
}

// The buttons of a pack section: the children of its "Buttons" node, in order.
std::vector<platform::Ref<platform::GameObject>> buttonsOf(platform::GameObject* holder) {
    // The order of the children decides which pack a button shows, because fill pairs button i
    // with pack i. A missing holder or "Buttons" node gives an empty list, and the filling loop
    // then does nothing.
    std::vector<platform::Ref<platform::GameObject>> out;
    platform::Transform* buttons = holder ? holder->transform().find("Buttons") : nullptr;
    if (buttons)
        for (platform::Transform* t : buttons->children()) out.emplace_back(&t->gameObject());
    return out;
}

} // namespace

// Returns null until the configuration is loaded and contains a shop. The pointer leads into the
// live configuration, so callers use it at once and do not keep it.
const Shop* ShopPanel::shop() {
    if (!GameResourcesHolder::instance || !GameResourcesHolder::instance->gameDetails.shop) return nullptr;
    return &*GameResourcesHolder::instance->gameDetails.shop;
}

// The layout names its actions as text, and these names must match it exactly. The three buy
// actions carry the pack index as their argument.
void ShopPanel::awake() {
    bindLayout();
    auto& actions = platform::UiActionTable::of(gameObject());
    using Call = const platform::UiActionCall&;
    actions.bind("buyCoinPackClicked", [this](Call c) { buyCoinPackClicked(c.arg.toInt()); });
    actions.bind("buyTicketPackClicked", [this](Call c) { buyTicketPackClicked(c.arg.toInt()); });
    actions.bind("buyXpFactor", [this](Call c) { buyXpFactor(c.arg.toInt()); });
    actions.bind("okClickedInAreYouSureToExchangePanel", [this] { okClickedInAreYouSureToExchangePanel(); });
    actions.bind("okClickedInAreYouSureToExchangeGemWithTicketPanel",
                 [this] { okClickedInAreYouSureToExchangeGemWithTicketPanel(); });
    actions.bind("okClickedInAreYouSureToBuyXpFactorPanel", [this] { okClickedInAreYouSureToBuyXpFactorPanel(); });
}

// The references are looked up again on each call, but the click handlers are added only on the
// first one.
void ShopPanel::bindLayout() {
    platform::GameObject& root = gameObject();
    if (platform::GameObject* scroll = PanelParts::node(root, "Scroll")) scrollRect = scroll->getComponent<platform::ScrollView>();
    gemToCoinPacksHolder = PanelParts::node(root, "Scroll/Viewport/Content/CoinPacks");
    bindDailyMissionParts(root);
    gemToCoinButtons = buttonsOf(gemToCoinPacksHolder.get());
    ticketButton = PanelParts::node(root, "Scroll/Viewport/Content/TicketPack/Buttons/TicketButton");
    xpFactorPacksHolder = PanelParts::node(root, "Scroll/Viewport/Content/XpFactorPacks");
    xpFactorButtons = buttonsOf(xpFactorPacksHolder.get());
    areYouSureToExchangePanel = PanelParts::node(root, "AreYouSureToExchangePanel");
    areYouSureToExchangeGemWithTicketPanel = PanelParts::node(root, "AreYouSureToExchangeGemWithTicketPanel");
    areYouSureToBuyXpFactorPanel = PanelParts::node(root, "AreYouSureToBuyXpFactorPanel");
    // Without this guard a second call would add the handlers again, and one press of OK would
    // confirm the purchase twice.
    if (wired_) return;
    wired_ = true;
    const std::pair<platform::GameObject*, void (ShopPanel::*)()> confirmations[] = {
        {areYouSureToExchangePanel.get(), &ShopPanel::okClickedInAreYouSureToExchangePanel},
        {areYouSureToExchangeGemWithTicketPanel.get(), &ShopPanel::okClickedInAreYouSureToExchangeGemWithTicketPanel},
        {areYouSureToBuyXpFactorPanel.get(), &ShopPanel::okClickedInAreYouSureToBuyXpFactorPanel}};
    for (const auto& [panel, ok] : confirmations) {
        if (!panel) continue;
        // The handler holds a reference and tests it, so a click that arrives after the panel is
        // gone does nothing. The member pointer lets one loop wire all three confirmations.
        PanelParts::onClick(*panel, "Box/OkButton", [self = platform::Ref<ShopPanel>(this), ok] {
            if (self) (self.get()->*ok)();
        });
        PanelParts::onClick(*panel, "Box/CancelButton", [p = platform::Ref<platform::GameObject>(panel)] {
            if (p) p->setActive(false);
        });
    }
}

// Without a configured shop, a default Shop goes through the same filling, where each empty pack
// list hides its section.
void ShopPanel::start() {
    if (const Shop* s = shop()) fill(*s);
    else fill(Shop{});
}

// This runs each time the tab is enabled, so the visit is reported per opening and not once per
// session. Without a network service it is skipped.
void ShopPanel::onEnable() {
    if (auto* service = ScreenNetwork::service()) service->SendShopVisitsCount();
}

void ShopPanel::fill(const Shop& s) {
    if (s.gemToCoinPacks.empty()) {
        MenuNodes::setActive(gemToCoinPacksHolder.get(), false);
    } else {
        // The loop stops at the shorter of the two lists. With six buttons and four packs, buttons
        // 0 to 3 are filled and the last two keep what the layout gave them.
        for (size_t i = 0; i < gemToCoinButtons.size() && i < s.gemToCoinPacks.size(); ++i) {
            platform::GameObject* button = gemToCoinButtons[i].get();
            const DuneforgeShopItem& pack = s.gemToCoinPacks[i];
            setLabel(MenuNodes::child(button, {1}), std::to_string(pack.Coins) + " سکه");
            setLabel(MenuNodes::child(button, {2, 2}), std::to_string(pack.Price));
            if (pack.PurchaseCurrency == PurchaseCurrency::GEM)
                if (platform::GameObject* tag = MenuNodes::child(button, {3}))
                    if (auto* image = tag->getComponent<platform::Image>()) image->setSprite(purchaseByGemSprite);
            showTag(button, pack);
        }
    }
    // There is a single ticket button, so only the first ticket pack is shown, although
    // buyTicketPackClicked accepts any index in the list.
    if (s.gemToTicketPacks.empty()) {
        MenuNodes::setActive(ticketButton.get(), false);
    } else {
        const DuneforgeShopItem& pack = s.gemToTicketPacks.front();
        setLabel(MenuNodes::child(ticketButton.get(), {1}), std::to_string(pack.Tickets) + " بلیط");
        setLabel(MenuNodes::child(ticketButton.get(), {2, 2}), std::to_string(pack.Price));
        showTag(ticketButton.get(), pack);
    }
    if (s.newXpFactorPacks.empty()) {
        MenuNodes::setActive(xpFactorPacksHolder.get(), false);
        return;
    }
    // These buttons have another child order than the coin packs: duration first, factor second,
    // and the price third.
    for (size_t i = 0; i < xpFactorButtons.size() && i < s.newXpFactorPacks.size(); ++i) {
        platform::GameObject* button = xpFactorButtons[i].get();
        const DuneforgeShopItem& pack = s.newXpFactorPacks[i];
        setLabel(MenuNodes::child(button, {0}), std::to_string(pack.XpFactorDuration));
        setLabel(MenuNodes::child(button, {1}), MenuTexts::xpFactor(pack.XpFactor));
        setLabel(MenuNodes::child(button, {2, 2}), std::to_string(pack.Price));
        if (pack.PurchaseCurrency == PurchaseCurrency::GEM)
            if (platform::GameObject* price = MenuNodes::child(button, {2}))
                if (auto* image = price->getComponent<platform::Image>()) image->setSprite(purchaseByGemSprite);
    }
}

// Remembers the pack and, if a panel is given, opens it. An index outside the list changes
// nothing, so the previous choice stays. An empty question leaves the panel's own text in place.
void ShopPanel::ask(platform::GameObject* panel, const std::vector<DuneforgeShopItem>& packs, int index,
                    const std::string& question) {
    if (index < 0 || static_cast<size_t>(index) >= packs.size()) return;
    clickedPackIndex = index;
    // The pack is copied, so it does not point into a configuration that may be replaced while the
    // question is open.
    packClicked = packs[static_cast<size_t>(index)];
    if (!panel) return;
    panel->setActive(true);
    if (!question.empty()) MenuNodes::setText(panel, {0, 0}, question);
}

// The panel is hidden even when nothing can be bought. Without a chosen pack or a menu controller
// the method ends there.
void ShopPanel::confirm(platform::GameObject* panel) {
    MenuNodes::setActive(panel, false);
    if (!packClicked) return;
    UIManagerMenu* menu = UIManagerMenu::instance.get();
    if (!menu) return;
    // The loading panel goes up before the purchase starts, so whatever the purchase does to that
    // panel comes after it. The delayed cancel is started last, on the panel that is already
    // active.
    MenuNodes::setActive(menu->purchaseLoadingPanel.get(), true);
    menu->purchase(*packClicked);
    if (menu->purchaseLoadingPanel)
        if (auto* cancel = menu->purchaseLoadingPanel->getComponent<EnableDelayedCancel>()) cancel->Activate();
}

void ShopPanel::buyCoinPackClicked(int index) {
    const Shop* s = shop();
    // The range is tested here as well as in ask, because the pack is read for the question text
    // before ask is called.
    if (!s || index < 0 || static_cast<size_t>(index) >= s->gemToCoinPacks.size()) return;
    const DuneforgeShopItem& pack = s->gemToCoinPacks[static_cast<size_t>(index)];
    ask(areYouSureToExchangePanel.get(), s->gemToCoinPacks, index, MenuTexts::exchangeForCoins(pack.Price, pack.Coins));
}

void ShopPanel::okClickedInAreYouSureToExchangePanel() { confirm(areYouSureToExchangePanel.get()); }

void ShopPanel::buyTicketPackClicked(int index) {
    const Shop* s = shop();
    if (!s || index < 0 || static_cast<size_t>(index) >= s->gemToTicketPacks.size()) return;
    const DuneforgeShopItem& pack = s->gemToTicketPacks[static_cast<size_t>(index)];
    ask(areYouSureToExchangeGemWithTicketPanel.get(), s->gemToTicketPacks, index,
        MenuTexts::exchangeForTickets(pack.Price, pack.Tickets));
}

void ShopPanel::okClickedInAreYouSureToExchangeGemWithTicketPanel() {
    confirm(areYouSureToExchangeGemWithTicketPanel.get());
}

// No question text is built from the pack, so the range check in ask is enough. The null panel
// makes ask record the choice and return.
void ShopPanel::buyXpFactor(int index) {
    const Shop* s = shop();
    if (!s) return;
    // The button opens the confirmation itself; its text is the panel's own.
    ask(nullptr, s->newXpFactorPacks, index, {});
}

void ShopPanel::okClickedInAreYouSureToBuyXpFactorPanel() { confirm(areYouSureToBuyXpFactorPanel.get()); }
