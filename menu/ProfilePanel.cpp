/*
 * Runs the player's own profile screen: it shows level, XP and account state, and handles gift
 * codes, invite codes, sharing and support links. bindParts() finds the nodes, binds the button
 * actions and subscribes to the network service, once; the XP bar and the account buttons are then
 * refreshed on each enable. A gift code's answer comes back to a subscribed handler, an invite
 * code's through a callback of its own. Prizes are added to PlayerPropsManager before the shared
 * text displays are updated.
 */
#include "menu/ProfilePanel.h"

#include "menu/AvatarImageScript.h"
#include "menu/CoveredRequest.h"
#include "menu/MenuWindows.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/Constants.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "services/ExternalLink.h"
#include "services/SocialManager.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"

#include <fmt/format.h>

#include <map>

using namespace common::duneforge;
using platform::GameObject;

namespace {

PlayerPropsManager* props() { return PlayerPropsManager::instance.get(); }
GameAnalyticsScript* analytics() { return GameAnalyticsScript::instance.get(); }

// Falls back to default details while the holder isn't there. The defaults are static because a
// reference to them is returned.
const GameDetails& details() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

// A missing field reads as empty text.
std::string textOf(const platform::Ref<platform::InputField>& input) { return input ? input->text() : std::string(); }

} // namespace

void ProfilePanel::awake() {
    bindParts();
    if (nicknameText) nicknameText->setText(PlayerPropsManager::getUsername().value_or(""));
}

void ProfilePanel::onEnable() {
    bindParts();
    // Done on each enable, so the bar and buttons pick up what changed while the screen was
    // hidden.
    setXpFiller();
    setEmailAndButtons();
}

// The listeners last until the panel is destroyed, not just hidden, so an answer that arrives
// while it is disabled is still handled. They call into this object, so they must not outlive it.
void ProfilePanel::onDestroy() { listeners_.reset(); }

void ProfilePanel::subscribe() {
    Holmgate::NewNetworkService* s = ScreenNetwork::service();
    if (!s) return;
    using P = ProfilePanel;
    // Each subscription is added to listeners_, so that a single reset() drops them together.
    listeners_ += s->OnSubmitGiftCodeDataReady.listen(this, &P::NetworkService_OnSubmitGiftCodeDataReady);
    listeners_ += s->OnSaveAccountDataReady.listen(this, &P::NetworkService_OnSaveAccountDataReady);
    listeners_ += s->OnRecoverAccountDataReady.listen(this, &P::NetworkService_OnRecoverAccountDataReady);
    listeners_ += s->OnSubmitRegisterVerificationCodeDataReady.listen(
        this, &P::NetworkService_OnSubmitRegisterVerificationCodeDataReady);
    listeners_ += s->OnSaveEmailDataReady.listen(this, &P::NetworkService_OnSaveEmailDataReady);
    listeners_ += s->OnRecoverPasswordDataReady.listen(this, &P::NetworkService_OnRecoverPasswordDataReady);
}

void ProfilePanel::bindParts() {
    // onEnable() comes here on each showing; without the flag the handlers would be subscribed
    // again and one gift code would be credited more than once.
    if (bound_) return;
    bound_ = true;
    GameObject& root = gameObject();
    nicknameText = PanelParts::text(root, "Card/Nickname");
    if (GameObject* fill = PanelParts::node(root, "Card/Xp/Bar/Fill")) xpImage = fill->getComponent<platform::Image>();
    xpText = PanelParts::text(root, "Card/Xp/XpText");
    targetXpText = PanelParts::text(root, "Card/Xp/TargetXpText");
    levelXpText = PanelParts::text(root, "Card/Level/Text");
    emailHolder = PanelParts::node(root, "Account/EmailHolder");
    setEmailButton = PanelParts::node(root, "Account/SetEmailButton");
    registerButton = PanelParts::node(root, "Account/RegisterButton");
    giftCodeText = PanelParts::input(root, "Codes/GiftCodeInput");
    inviteCodeText = PanelParts::input(root, "Codes/InviteCodeInput");
    inviteCodeResultPanel = PanelParts::node(root, "InviteCodeResultPanel");
    // The message and the reward are looked up inside the result window. Without that window both
    // stay unset, and showInviteResult() skips them.
    if (inviteCodeResultPanel) {
        inviteCodeResultText = PanelParts::text(*inviteCodeResultPanel, "Box/Message");
        inviteCodeResultReward = PanelParts::node(*inviteCodeResultPanel, "Box/Reward");
    }
    // Comes before the openers and the close loop below, which take the window references as they
    // are at that moment.
    bindAccountParts();

    platform::UiActionTable& actions = platform::UiActionTable::of(root);
    actions.bind("useGiftCode", [this] { useGiftCode(); });
    actions.bind("setInviteCode", [this] { setInviteCode(); });
    actions.bind("shareBurronClicked", [this] { shareBurronClicked(); });
    actions.bind("telegramSupportClicked", [this] { telegramSupportClicked(); });
    actions.bind("emailSupportClicked", [this] { emailSupportClicked(); });
    actions.bind("openRegisterPanel", [this] { openRegisterPanel(); });
    actions.bind("saveAccount", [this] { saveAccount(); });
    actions.bind("saveEmail", [this] { saveEmail(); });
    actions.bind("submitVerificationCodeClicked", [this] { submitVerificationCodeClicked(); });
    actions.bind("revocerPassword", [this] { revocerPassword(); });
    actions.bind("revocerAccount", [this] { revocerAccount(); });
    // The action holds its own copy of the reference and tests it on use, so it does nothing when
    // the window is missing or destroyed.
    auto opener = [&actions](const char* name, platform::Ref<GameObject> window) {
        actions.bind(name, [window] {
            if (window) window->setActive(true);
        });
    };
    opener("openSetEmailPanel", submitEmailPanel);
    opener("openRecoverPasswordPanel", recoverPasswordPanel);
    opener("openRecoverAccountPanel", recoverAccountPanel);
    opener("openAvatarPanel", PanelParts::node(root, "AvatarSelectionPanel"));
    // Each window's close control hides the window it is in.
    for (GameObject* window : {inviteCodeResultPanel.get(), registerPanel.get(), submitEmailPanel.get(),
                               insertVerificationCodePanel.get(), recoverPasswordPanel.get(), recoverAccountPanel.get(),
                               PanelParts::node(root, "AvatarSelectionPanel")})
        if (window) MenuWindows::bindClose(*window);
    // The other player's profile opens from other tabs (the leaderboards).
    if (GameObject* other = PanelParts::node(root, "OtherProfilePanel")) MenuWindows::liftToTop(*other, root);
    subscribe();
}

void ProfilePanel::setXpFiller() {
    const PlayerPropsManager* p = props();
    if (!p || !GameResourcesHolder::instance) return;
    const int xp = p->player->playerXp;
    const int level = PlayerPropsManager::getLevelNumber(static_cast<float>(xp));
    const int next = GameResourcesHolder::instance->getNextLevelXp(level);
    const int previous = GameResourcesHolder::instance->getPreviousLevelXp(level);
    // Progress within the level: with bounds of 100 and 300, 150 XP gives 50 / 200 = 0.25. When
    // the next bound isn't above the previous one the bar is full, which also avoids dividing by
    // zero.
    const float target = next > previous ? static_cast<float>(xp - previous) / static_cast<float>(next - previous) : 1.0f;
    if (xpImage) {
        xpImage->setFillAmount(0);
        // Stops a fill still running from an earlier showing; otherwise two tweens would write to
        // the same bar. The image is the key for this, which is why it is also passed to value()
        // below.
        platform::Tweens::kill(xpImage.get());
        platform::Ref<platform::Image> bar = xpImage;
        platform::Tweens::value(0, target, XpFillDuration, [bar](float v) {
            if (bar) bar->setFillAmount(v);
        }, xpImage.get())->setDelay(XpFillDelay);
    }
    // The labels show totals while the bar shows the part within the level: 150 and 300 beside a
    // bar that is a quarter full.
    if (xpText) xpText->setText(std::to_string(xp));
    if (targetXpText) targetXpText->setText(std::to_string(next));
    if (levelXpText) levelXpText->setText(std::to_string(p->getPlayerLevel()));
}

void ProfilePanel::setEmailAndButtons() {
    const PlayerPropsManager* p = props();
    const std::optional<std::string> email = p ? p->player->email : std::nullopt;
    // An absent address and an empty one both hide the holder.
    const bool hasEmail = email && !email->empty();
    if (emailHolder) {
        emailHolder->setActive(hasEmail);
        // The address label is the holder's second child, found by position, so the layout's child
        // order matters.
        if (platform::Transform* label = emailHolder->transform().getChild(1))
            if (auto* text = label->gameObject().getComponent<platform::Text>(); text && hasEmail) text->setText(*email);
    }
    const bool registered = PlayerPropsManager::getUsername() && PlayerPropsManager::getPassword();
    // Offered only to a player with a saved name and password and no stored address.
    if (setEmailButton) setEmailButton->setActive(registered && !email);
    // Goes by the password alone: a saved name without one still offers registration.
    if (registerButton) registerButton->setActive(!PlayerPropsManager::getPassword());
}

void ProfilePanel::useGiftCode() {
    // The text is sent as typed; NetworkService_OnSubmitGiftCodeDataReady() handles the answer.
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendSubmitGiftCode(textOf(giftCodeText));
}

void ProfilePanel::NetworkService_OnSubmitGiftCodeDataReady(const SubmitGiftCodeRes& res) {
    if (!res.Result) return CoveredRequest::showResult(false, res.Error.value_or(""));
    // A success that carries no gift data is handled as a default-constructed gift.
    const GiftCodeData gift = res.GiftCodeData.value_or(GiftCodeData{});
    if (auto* a = analytics()) a->giftCodeUsed(gift.Coins, gift.Gems, gift.Tickets);
    PlayerPropsManager* p = props();
    std::map<int, int> shells;
    if (p) {
        p->increaseCoin(gift.Coins, "Extra", "Gift_Code");
        p->increaseGem(gift.Gems, "Extra", "Gift_Code");
        p->increaseTicket(gift.Tickets, "Extra", "Gift_Code");
    }
    if (gift.Weapons)
        for (const auto& [id, count] : *gift.Weapons) {
            // Counted before the check on p, so the shells still reach the result panel when there
            // is no player data to credit.
            shells[id] += count;
            if (!p) continue;
            // The lookup serves only the English name passed along; an unknown id is still
            // credited, with an empty name.
            auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(id) : nullptr;
            p->increaseShell(id, "Weapon_Gift_Code", shell ? shell->shellNameEn : std::string(), "WPN_Gift_Code", count, true);
        }
    MenuHub* hub = MenuHub::current();
    // Follows the credits above, so the armory is refreshed with the new counts.
    if (hub) hub->refreshArmoryShells();
    PlayerPropsManager::updateTextSetters();
    // A gift without a weapons list is passed on as nullopt rather than as an empty map.
    if (hub)
        hub->showPurchaseSucceedPanel(gift.Coins, gift.Gems, gift.Tickets, 0, 0,
                                      gift.Weapons ? std::optional(shells) : std::nullopt, GiftCodeDoneText);
}

void ProfilePanel::showInviteResult(const std::string& message, bool rewarded) {
    if (inviteCodeResultPanel) inviteCodeResultPanel->setActive(true);
    if (inviteCodeResultText) inviteCodeResultText->setText(message);
    // Switched both ways, so a failure after a success doesn't keep showing the earlier reward.
    if (inviteCodeResultReward) inviteCodeResultReward->setActive(rewarded);
}

void ProfilePanel::setInviteCode() {
    const std::string code = textOf(inviteCodeText);
    const PlayerPropsManager* p = props();
    // The player's own code is refused here, and no request is sent.
    if (p && p->player->inviteCode && *p->player->inviteCode == code) return showInviteResult(OwnInviteCodeText, false);
    Holmgate::NewNetworkService* s = ScreenNetwork::service();
    if (!s) return;
    // The answer may come after the panel is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    platform::Ref<ProfilePanel> panel(this);
    s->SendSubmitInviteCode(code, [panel](const SubmitInviteCodeRes& res) {
        if (panel) panel->OnSubmitInviteCodeDataReady(res);
    });
}

void ProfilePanel::OnSubmitInviteCodeDataReady(const SubmitInviteCodeRes& res) {
    if (!res.Result) return showInviteResult(res.Error.value_or(""), false);
    // The amount comes from the game details, not from the answer; the same number is logged,
    // shown and credited.
    const int coins = details().invitationPrize;
    if (auto* a = analytics()) a->coinSource(coins, FlowReason::INVITE);
    showInviteResult(std::to_string(coins) + InviteCoinsSuffix, true);
    if (PlayerPropsManager* p = props()) p->increaseCoin(coins, "Extra", "Friendship_Code");
    // Follows the credit, so that the displays work from the new balance.
    PlayerPropsManager::updateTextSetters();
}

std::string ProfilePanel::shareBody(const std::string& inviteCode) {
    // The market's own URL is used when it isn't empty, and the fixed store page otherwise.
    const std::string store = GameResourcesHolder::instance && !GameResourcesHolder::instance->getMarketUrl().empty()
                                  ? GameResourcesHolder::instance->getMarketUrl()
                                  : std::string(GameResourcesHolder::storePageUrl);
    // The configured text runs straight into the link; after a blank line come the sentence with
    // the prize and, on the last line, the code.
    return details().shareBody + store + "\n\n" + "از کد دعوت زیر استفاده کن تا " +
           std::to_string(details().invitationPrize) + " تا سکه بگیری:" + "\n" + inviteCode;
}

void ProfilePanel::shareBurronClicked() {
    const PlayerPropsManager* p = props();
    // Without player data or a code the text is still shared, with its last line empty.
    SocialManager::shareWithApps(details().shareSubject, shareBody(p ? p->player->inviteCode.value_or("") : ""), "");
}

void ProfilePanel::telegramSupportClicked() { ExternalLink::open(SupportChatUrl); }

std::string ProfilePanel::MyEscapeURL(const std::string& text) { return SocialManager::myEscapeURL(text); }

std::string ProfilePanel::supportAddress(const std::string& email) {
    // Splits at the last "@" and escapes the two halves apart, which keeps the separator itself
    // out of the escaping. Text without an "@" is escaped whole.
    const size_t at = email.rfind('@');
    if (at == std::string::npos) return MyEscapeURL(email);
    return MyEscapeURL(email.substr(0, at)) + "@" + MyEscapeURL(email.substr(at + 1));
}

std::string ProfilePanel::supportSubject(int playerId, int level) {
    // The two parts join without a space: player 42 at level 7 gives <42>, then the version code
    // and the market in brackets of their own, then <Level:7>.
    return fmt::format("دونفورج <{0}>", playerId) +
           fmt::format("<{0}><{1}><Level:{2}>", Constants::versionCode, GameResourcesHolder::getMarketString(), level);
}

void ProfilePanel::emailSupportClicked() {
    const PlayerPropsManager* p = props();
    // Missing player data gives id 0 and level 0, so the mail can still be opened.
    const std::string subject = supportSubject(p ? p->player->id : 0, p ? p->getPlayerLevel() : 0);
    // The subject is escaped whole because its spaces and angle brackets can't stand in a URI. The
    // link rule is passed explicitly as the scheme here is mailto, not https.
    ExternalLink::open("mailto:" + supportAddress(details().suppurtEmail) + "?subject=" + MyEscapeURL(subject),
                       platform::Device::LinkRule::HttpsOrMailto);
}
