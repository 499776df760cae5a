#pragma once

#include "screens/DailyMissionShopParts.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/ShopRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class ScrollView;
} // namespace platform

struct Shop;

// One of the shop tab's three layouts: its packs from the configuration's shop, the confirmations, and
// the purchase through the menu controller. Pack buttons keep their parts in order: an amount label in
// the second part, the price label as the third child of the third part, and the tag badge (an image
// with a label) as the fourth part; an XP-factor button has its duration label in the first part, the
// factor label as the second part and the price image, whose third child is the price label, third.
class ShopPanel : public platform::Component, public DailyMissionShopParts {
public:
    platform::Ref<platform::ScrollView> scrollRect;
    std::vector<platform::Ref<platform::GameObject>> gemToCoinButtons;
    platform::Ref<platform::GameObject> gemToCoinPacksHolder;
    platform::Ref<platform::GameObject> ticketButton;
    std::vector<platform::Ref<platform::GameObject>> xpFactorButtons;
    platform::Ref<platform::GameObject> xpFactorPacksHolder;
    std::string purchaseByGemSprite = "UI/Shop/PriceGem";
    // The question label is the first child of their first child.
    platform::Ref<platform::GameObject> areYouSureToExchangePanel;
    platform::Ref<platform::GameObject> areYouSureToExchangeGemWithTicketPanel;
    platform::Ref<platform::GameObject> areYouSureToBuyXpFactorPanel;

    // The pack last chosen, kept whole: a configuration replaced before OK buys what was asked about.
    std::optional<common::duneforge::DuneforgeShopItem> packClicked;
    static int clickedPackIndex;

    // Binds the layout's children by name under the panel's root (see the shop layouts).
    void bindLayout();
    // Fills the buttons from the shop; done once, when the panel starts.
    void fill(const Shop& shop);

    void buyCoinPackClicked(int index);
    void okClickedInAreYouSureToExchangePanel();
    void buyTicketPackClicked(int index);
    void okClickedInAreYouSureToExchangeGemWithTicketPanel();
    void buyXpFactor(int index);
    void okClickedInAreYouSureToBuyXpFactorPanel();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;

private:
    void ask(platform::GameObject* panel, const std::vector<common::duneforge::DuneforgeShopItem>& packs, int index,
             const std::string& question);
    void confirm(platform::GameObject* panel);
    static const Shop* shop();

    bool wired_ = false;
};
