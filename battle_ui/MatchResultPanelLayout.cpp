// The result screen's nodes, found by name in its layout, and the operations its buttons call.
#include "battle_ui/MatchResultPanel.h"

#include "data/Utility.h"
#include "screens/RatePanel.h"
#include "screens/RewardFlyOut.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"

#include <string>

namespace {

// Bundles the root with the lookup so that each binding needs just a name. It holds a reference to
// the root, so a Finder must not outlive that object; bindLayout keeps one as a local.
class Finder {
public:
    explicit Finder(platform::GameObject& root) : root_(root) {}

    platform::GameObject* node(const std::string& name) const { return Utility::FindChildWithName(root_, name); }
    template <class T>
    T* part(const std::string& name) const {
        // A missing node and a node without the wanted component both end as null, so a caller
        // can't tell the two apart.
        platform::GameObject* o = node(name);
        return o ? o->getComponent<T>() : nullptr;
    }

private:
    platform::GameObject& root_;
};

} // namespace

// The fields are filled before the operations are registered, because the operations work on the
// nodes that bindLayout finds.
void MatchResultPanel::awake() {
    bindLayout();
    bindActions();
}

// Looks up each node once and keeps the result in a field. Nothing is reported when a name is
// absent: the field is simply null, so renaming a node in the layout silently switches off what
// depends on it. Code that uses these fields has to test them first, as the chest code does.
void MatchResultPanel::bindLayout() {
    const Finder f(gameObject());
    using platform::Button, platform::GameObject, platform::Image, platform::Text;
    // These two come from the panel's own object, not from a named child.
    animator = getComponent<platform::Animator>();
    sfxSource = getComponent<platform::AudioSource>();

    victoryPanel = f.node("victoryPanel");
    drawPanel = f.node("drawPanel");
    defeatPanel = f.node("defeatPanel");
    wellDonePanel = f.node("wellDonePanel");

    menuButton = f.part<Button>("menuButton");
    newGameButton = f.part<Button>("newGameButton");
    againButton = f.part<Button>("againButton");
    revengeButton = f.part<Button>("revengeButton");
    continueTutorialButton = f.part<Button>("continueTutorialButton");
    watchAdButton = f.part<Button>("watchAdButton");
    leaderboardButton = f.part<Button>("leaderboardButton");
    addFriendButton = f.part<Button>("addFriendButton");

    xpBarPanel = f.node("xpBarPanel");
    recievedXpsPanel = f.node("recievedXpsPanel");
    xpFactor1Holder = f.node("xpFactor1Holder");
    xpFactor2Holder = f.node("xpFactor2Holder");
    receiveCoinAnimation = f.node("receiveCoinAnimation");
    xpFillImage = f.part<Image>("xpFillImage");
    badgeImage = f.part<Image>("badgeImage");
    levelupBadge = f.part<Image>("levelupBadge");
    playerLevelText = f.part<Text>("playerLevelText");
    currentXpText = f.part<Text>("currentXpText");
    nextLevelXpText = f.part<Text>("nextLevelXpText");
    inGameXpText = f.part<Text>("inGameXpText");
    winXpText = f.part<Text>("winXpText");
    currentCoinsText = f.part<Text>("currentCoinsText");
    winCoinsText = f.part<Text>("winCoinsText");
    xpFactor1 = f.part<Text>("xpFactor1");
    xpFactor2 = f.part<Text>("xpFactor2");

    leaderboardRankPanel = f.node("leaderboardRankPanel");
    mechanicManPanel = f.node("mechanicManPanel");
    armoryManPanel = f.node("armoryManPanel");

    loadingPanel = f.node("loadingPanel");
    enemyLeftPanel = f.node("enemyLeftPanel");
    enemyRequestedForReplayPanel = f.node("enemyRequestedForReplayPanel");
    youDontHaveEnoughBulletsPanel = f.node("youDontHaveEnoughBulletsPanel");
    notEnoughTicketsPanel = f.node("notEnoughTicketsPanel");
    changeUsernamePanel = f.node("changeUsernamePanel");
    usernameInput = f.part<platform::InputField>("usernameInput");
    successPanel = f.node("successPanel");
    failurePanel = f.node("failurePanel");
    ratePanel = f.node("ratePanel");
    loadingAdPanel = f.node("loadingAdPanel");
    // A panel built here takes the place of the layout node found above. When build returns null,
    // the layout's own ratePanel stays in use, so this line has to come after that lookup.
    if (RatePanel* rate = RatePanel::build(transform())) ratePanel = &rate->gameObject();

    lootboxPanel = f.node("lootboxPanel");
    // The animator sits on the same node as lootboxPanel, which is why one name is looked up
    // twice: once for the object and once for its component.
    lootboxAnimator = f.part<platform::Animator>("lootboxPanel");
    lootbox = f.node("lootbox");
    tapOnLootboxText = f.node("tapOnLootboxText");
    lootboxLoading = f.node("lootboxLoading");
    getRewardsBtn = f.node("getRewardsBtn");
    rewardedShellsPanel = f.node("rewardedShellsPanel");
    rewardedShellsPanelForChildrenPositions = f.node("rewardedShellsPanelForChildrenPositions");
    shellCountPrefab = f.node("shellCountPrefab");
    coinCountPrefab = f.node("coinCountPrefab");
    gemCountPrefab = f.node("gemCountPrefab");
    ticketCountPrefab = f.node("ticketCountPrefab");
    // The fly-out is added at run time to the chest's panel and wired to nodes found above: the
    // parent for the items, the places they go to and the templates to copy. Those pointers are
    // read at this moment, so the lookups must come first. Without a chest panel no fly-out is
    // made, and showRewards then returns without doing anything.
    if (lootboxPanel) {
        flyOut = lootboxPanel->addComponent<RewardFlyOut>();
        flyOut->itemsParent = rewardedShellsPanel;
        flyOut->places = rewardedShellsPanelForChildrenPositions;
        flyOut->makeItem =
            RewardFlyOut::copiesOf({coinCountPrefab, gemCountPrefab, ticketCountPrefab, shellCountPrefab});
    }

    // The chest's three sounds are fetched together here and kept in fields, so showing, opening
    // and item arrival just play them.
    levelupLootboxAppearClip = platform::AudioClip::load("Sounds/levelup_lootbox_appear.wav");
    levelupLootboxOpeningClip = platform::AudioClip::load("Sounds/levelup_lootbox_opening.wav");
    levelupLootboxItemGrabClip = platform::AudioClip::load("Sounds/lootbox_item_grab.wav");
}

// Registers the operations under the names that the layout's buttons use. The names are plain
// strings, so a change on one side has to be made on the other too; the compiler can't catch a
// mismatch.
void MatchResultPanel::bindActions() {
    platform::UiActionTable& table = platform::UiActionTable::of(gameObject());
    // Each registered action keeps its own copy of this reference and tests it before use, so an
    // action that fires after the panel is gone does nothing.
    const platform::Ref<MatchResultPanel> self(this);
    // The helper borrows the locals by reference, which is fine because it is used only inside
    // this function. The inner lambda outlives the function, so it copies self and the member
    // pointer instead.
    auto bind = [&](const char* name, void (MatchResultPanel::*op)()) {
        table.bind(name, [self, op] {
            if (self) (self.get()->*op)();
        });
    };
    bind("goBackToMenu", &MatchResultPanel::goBackToMenu);
    bind("newGameClicked", &MatchResultPanel::newGameClicked);
    bind("cancelNewGame", &MatchResultPanel::cancelNewGame);
    bind("replayOrRevengeButtonClicked", &MatchResultPanel::replayOrRevengeButtonClicked);
    bind("acceptReplay", &MatchResultPanel::acceptReplay);
    bind("cancelReplayRequest", &MatchResultPanel::cancelReplayRequest);
    bind("watchAdClicked", &MatchResultPanel::watchAdClicked);
    bind("AddFriend", &MatchResultPanel::AddFriend);
    bind("leaderboardButtonClicked", &MatchResultPanel::leaderboardButtonClicked);
    bind("showNotEnoughTicketPanel", &MatchResultPanel::showNotEnoughTicketPanel);
    bind("gotoMenuAndPopTicketPanel", &MatchResultPanel::gotoMenuAndPopTicketPanel);
    bind("changeUsername", &MatchResultPanel::changeUsername);
    bind("lootboxClicked", &MatchResultPanel::lootboxClicked);
    // The small panels' close buttons hide the panel of the screen that holds them.
    table.bind("closePanel", [self](const platform::UiActionCall& call) {
        if (!self || !call.sender) return;
        platform::Transform* t = &call.sender->transform();
        while (t->parent() && t->parent() != &self->transform()) t = t->parent();
        if (t != &self->transform()) t->gameObject().setActive(false);
    });
    // This one needs the call's argument, so it is registered directly instead of through the
    // helper, which takes only operations without parameters.
    table.bind("letsGoToGarageOrArmory", [self](const platform::UiActionCall& call) {
        if (self) self->letsGoToGarageOrArmory(call.arg.toInt());
    });
}
