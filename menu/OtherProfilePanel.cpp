/*
 * Fills a profile window for another player and sends that player a friend request.
 * ShowProfilePanel() stores the invite code and redraws the parts from its arguments;
 * SendFriendRequest() later uses the stored code. The answer arrives through the network service's
 * event, which is listened to only while the panel is enabled. bindParts() looks the nodes up once
 * and is called from each entry point that may come first.
 */
#include "menu/OtherProfilePanel.h"

#include "menu/CoveredRequest.h"
#include "menu/MenuWindows.h"
#include "screens/AvatarPictures.h"
#include "screens/GarageTank.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"

using platform::GameObject;

namespace {

platform::Image* imageAt(GameObject& root, std::string_view path) {
    GameObject* o = PanelParts::node(root, path);
    return o ? o->getComponent<platform::Image>() : nullptr;
}

// False when the player's data or own code isn't there, so the friend button is then shown.
bool isOwnCode(const std::string& code) {
    const PlayerPropsManager* p = PlayerPropsManager::instance.get();
    return p && p->player->inviteCode && *p->player->inviteCode == code;
}

} // namespace

void OtherProfilePanel::awake() { bindParts(); }

void OtherProfilePanel::bindParts() {
    // awake(), onEnable() and ShowProfilePanel() all come through here; the flag keeps the lookups
    // and bindings to one run.
    if (bound_) return;
    bound_ = true;
    GameObject& root = gameObject();
    usernameText = PanelParts::text(root, "Box/Name");
    levelText = PanelParts::text(root, "Box/Level/Text");
    winCountText = PanelParts::text(root, "Box/Wins/Count");
    loseCountText = PanelParts::text(root, "Box/Losses/Count");
    avatarImage = imageAt(root, "Box/AvatarFrame/Avatar");
    badgeImage = imageAt(root, "Box/Level/Badge");
    winBarImage = imageAt(root, "Box/WinBar/Fill");
    tankHolder = PanelParts::node(root, "Box/TankHolder");
    addFriendBtn = PanelParts::node(root, "Box/AddFriendButton");
    platform::UiActionTable& actions = platform::UiActionTable::of(root);
    actions.bind("SendFriendRequest", [this] { SendFriendRequest(); });
    MenuWindows::bindClose(root);
}

void OtherProfilePanel::onEnable() {
    bindParts();
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service())
        addFriend_ = s->OnAddFriendDataReady.listen(this, &OtherProfilePanel::NetworkService_OnAddFriendDataReady);
}

// Pairs with onEnable(), so a hidden panel doesn't react to answers and listeners don't pile up.
void OtherProfilePanel::onDisable() { addFriend_.reset(); }

void OtherProfilePanel::ShowProfilePanel(const std::string& playerInviteCode, const std::string& username, int avatar,
                                         int level, int winCount, int loseCount, int tankId, int tankSkin) {
    (void)tankSkin; // the showroom template draws the tank's skin itself
    // Needed because the panel may be filled before it has ever been enabled.
    bindParts();
    currentPlayerInviteCode = playerInviteCode;
    if (usernameText) usernameText->setText(username);
    if (avatarImage) AvatarPictures::show(*avatarImage, avatar);
    if (levelText) levelText->setText(std::to_string(level));
    if (badgeImage && GameResourcesHolder::instance) badgeImage->setSprite(GameResourcesHolder::instance->getBadge(level));
    if (winCountText) winCountText->setText(std::to_string(winCount));
    if (loseCountText) loseCountText->setText(std::to_string(loseCount));
    const int games = winCount + loseCount;
    // The share of games won: 30 wins and 10 losses fill 0.75. With no games the bar is empty,
    // which also avoids a division by zero.
    if (winBarImage) winBarImage->setFillAmount(games > 0 ? static_cast<float>(winCount) / static_cast<float>(games) : 0);

    if (createdTank) {
        createdTank->setActive(false); // gone from the screen at once, destroyed at the frame's end
        platform::destroy(createdTank.get());
    }
    // Cleared before the new tank is made, so a failed instantiate leaves no reference to the old
    // one.
    createdTank = nullptr;
    if (tankHolder) {
        GameObject* tank = platform::Resources::instantiate(TankTemplateFolder + std::to_string(tankId), &tankHolder->transform());
        if (tank) {
            if (auto* showroom = tank->getComponent<GarageTank>()) showroom->setEnabled(false);
            // Two nodes get the camera's layer: the first child of the tank's first child, and
            // that node's own first child. A template must keep this nesting for them to be found.
            if (platform::Transform* child = tank->transform().getChild(0))
                if (platform::Transform* grandchild = child->getChild(0)) {
                    grandchild->gameObject().layer = TankLayer;
                    if (platform::Transform* first = grandchild->getChild(0)) first->gameObject().layer = TankLayer;
                }
            createdTank = tank;
        }
    }
    if (addFriendBtn) addFriendBtn->setActive(!isOwnCode(playerInviteCode));
}

void OtherProfilePanel::SendFriendRequest() {
    // The same test that hides the button, made again for the action itself.
    if (isOwnCode(currentPlayerInviteCode)) return;
    // The code is copied into the lambda, so the request keeps its target even if another profile
    // is shown meanwhile.
    CoveredRequest::send([code = currentPlayerInviteCode](Holmgate::NewNetworkService& s) { s.SendAddFriend(code); });
}

void OtherProfilePanel::NetworkService_OnAddFriendDataReady(const common::duneforge::AddFriendRes& res) {
    CoveredRequest::showLoading(false);
    if (res.Result && addFriendBtn) addFriendBtn->setActive(false);
    // The panel closes whether or not the request succeeded; only a success also hides the button,
    // until the next ShowProfilePanel() sets it again.
    gameObject().setActive(false);
}
