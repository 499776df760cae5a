// The profile's account flows: registration with a user name and password, the e-mail and its
// verification, the password reminder and the recovery of another account on this device.
#include "menu/ProfilePanel.h"

#include "menu/CoveredRequest.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/BotFriend.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <vector>

using namespace common::duneforge;
using platform::GameObject;

namespace {

// The amount comes from the loaded configuration, or from a default-built GameDetails while there
// is no holder. The promise in the window and the coins credited on success both read it here, so
// they follow the same source.
int saveAccountReward() {
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.saveAccountReward
                                         : GameDetails{}.saveAccountReward;
}

// A field that was not found reads as empty text, so callers treat it like one the player left
// blank.
std::string textOf(const platform::Ref<platform::InputField>& input) { return input ? input->text() : std::string(); }

void show(const platform::Ref<GameObject>& window, bool shown) {
    if (window) window->setActive(shown);
}

} // namespace

// Each window is looked up under the root first and its fields under that window, so a layout
// without a window leaves its references empty. show and textOf accept such empty references,
// which lets the flows below run without checks of their own.
void ProfilePanel::bindAccountParts() {
    GameObject& root = gameObject();
    auto window = [&](const char* name) { return platform::Ref<GameObject>(PanelParts::node(root, name)); };
    registerPanel = window("RegisterPanel");
    submitEmailPanel = window("SetEmailPanel");
    insertVerificationCodePanel = window("VerificationPanel");
    recoverPasswordPanel = window("RecoverPasswordPanel");
    recoverAccountPanel = window("RecoverAccountPanel");
    if (registerPanel) {
        registerRewardText = PanelParts::text(*registerPanel, "Box/Reward/Amount");
        registerRewardSentenceText = PanelParts::text(*registerPanel, "Box/Sentence");
        registerUsernameInput = PanelParts::input(*registerPanel, "Box/UsernameInput");
        registerPasswordInput = PanelParts::input(*registerPanel, "Box/PasswordInput");
    }
    if (submitEmailPanel) submitEmailInput = PanelParts::input(*submitEmailPanel, "Box/EmailInput");
    if (insertVerificationCodePanel) verificationCodeInput = PanelParts::input(*insertVerificationCodePanel, "Box/CodeInput");
    if (recoverPasswordPanel) recoverPasswordEmailInput = PanelParts::input(*recoverPasswordPanel, "Box/EmailInput");
    if (recoverAccountPanel) {
        recoveryUsernameInput = PanelParts::input(*recoverAccountPanel, "Box/UsernameInput");
        recoveryPasswordInput = PanelParts::input(*recoverAccountPanel, "Box/PasswordInput");
    }
    // This sentence is written once, with the reward known at binding time; the separate amount
    // label is refreshed each time the window opens.
    if (registerRewardSentenceText)
        registerRewardSentenceText->setText("همين الان ثبت نام کن و " + std::to_string(saveAccountReward()) +
                                            " سکه جايزه بگير." + "\n" +
                                            "با وارد کردن نام کاربري و رمزعبور، حساب کاربري و پيشرفت بازي خود را ذخيره کنيد.");
}

// Another screen can call this before the tab has been shown, so the parts are bound here first.
void ProfilePanel::openRegisterPanel() {
    bindParts();
    show(registerPanel, true);
    if (registerRewardText) registerRewardText->setText(std::to_string(saveAccountReward()));
    if (!registerUsernameInput) return;
    // A player who has already changed the user name gets it filled in and locked, and can choose
    // only a password. Otherwise the field stays open for typing.
    const bool changed = DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::changedUsername);
    if (changed) registerUsernameInput->setText(PlayerPropsManager::getUsername().value_or(""));
    registerUsernameInput->setInteractable(!changed);
}

// The typed account is kept in members before the checks because the verification step sends it
// again and may have to store it. The name is tested first, so with both fields blank the player
// sees the user name message. The request takes copies and does not depend on later edits.
void ProfilePanel::saveAccount() {
    registerUsername = textOf(registerUsernameInput);
    registerpassword = textOf(registerPasswordInput);
    if (registerUsername.empty()) return CoveredRequest::showResult(false, UsernameRequiredText);
    if (registerpassword.empty()) return CoveredRequest::showResult(false, PasswordRequiredText);
    CoveredRequest::send([username = registerUsername, password = registerpassword](Holmgate::NewNetworkService& s) {
        s.SendSaveAccount(username, password, std::nullopt);
    });
}

// There are three outcomes: a refusal shows the server's message, a request to check the e-mail
// opens the code window, and a success stores the account and pays the reward.
void ProfilePanel::NetworkService_OnSaveAccountDataReady(const SaveAccountRes& res) {
    CoveredRequest::showLoading(false);
    if (!res.Result) return CoveredRequest::showResult(false, res.Message.value_or(""));
    // Nothing is stored or paid at this point. The registration window stays open underneath, and
    // the account is completed by the handler of the verification answer.
    if (res.CheckEmail) return show(insertVerificationCodePanel, true);
    // The stored account is the one the server returned, not the typed text. It is written before
    // setEmailAndButtons so that the refresh works from the new state.
    PlayerPropsManager::setUsername(res.Username);
    PlayerPropsManager::setPassword(res.Password);
    show(registerPanel, false);
    setEmailAndButtons();
    // The amount is read once, so the message, the credited coins and the analytics event agree.
    // With a reward of 200 and no server message, the text is an empty line followed by 200 and
    // the suffix.
    const int reward = saveAccountReward();
    CoveredRequest::showResult(true, res.Message.value_or("") + "\n" + std::to_string(reward) + RegisterCoinsSuffix);
    if (PlayerPropsManager* p = PlayerPropsManager::instance.get()) p->increaseCoin(reward, "Extra", "Registration");
    PlayerPropsManager::updateTextSetters();
    if (auto* a = GameAnalyticsScript::instance.get()) a->coinSource(reward, FlowReason::EMAIL_VERIFY);
}

// The account members are overwritten with the stored credentials, so the verification step sends
// the current account and not one typed earlier in the registration window.
void ProfilePanel::saveEmail() {
    registerEmail = textOf(submitEmailInput);
    registerUsername = PlayerPropsManager::getUsername().value_or("");
    registerpassword = PlayerPropsManager::getPassword().value_or("");
    CoveredRequest::send([email = registerEmail](Holmgate::NewNetworkService& s) { s.SendSaveEmail(email); });
}

void ProfilePanel::NetworkService_OnSaveEmailDataReady(const SaveEmailRes& res) {
    CoveredRequest::showLoading(false);
    if (!res.Result) return CoveredRequest::showResult(false, res.Message.value_or(""));
    show(submitEmailPanel, false);
    show(insertVerificationCodePanel, true);
}

// This step serves both the registration and the e-mail flow; whichever ran last has left its
// values in the register members.
void ProfilePanel::submitVerificationCodeClicked() {
    CoveredRequest::send([email = registerEmail, username = registerUsername, password = registerpassword,
                          code = textOf(verificationCodeInput)](Holmgate::NewNetworkService& s) {
        s.SendSubmitRegisterVerificationCode(email, username, password, code);
    });
}

// A refused code leaves the window open for another try, since it is closed only on success. The
// result message is shown in both cases.
void ProfilePanel::NetworkService_OnSubmitRegisterVerificationCodeDataReady(const SubmitRegisterVerificationCodeRes& res) {
    if (res.Result) {
        show(insertVerificationCodePanel, false);
        if (PlayerPropsManager* p = PlayerPropsManager::instance.get()) p->player->email = registerEmail;
        PlayerPropsManager::setEmail(registerEmail);
        // A registration that waited for this step is complete now: its account is the one to keep.
        if (!PlayerPropsManager::getPassword() && !registerUsername.empty() && !registerpassword.empty()) {
            // After saveEmail on an account without a stored password, registerpassword is empty
            // and this branch is skipped. It runs when saveAccount left a typed name and password
            // behind.
            PlayerPropsManager::setUsername(registerUsername);
            PlayerPropsManager::setPassword(registerpassword);
            show(registerPanel, false);
        }
        setEmailAndButtons();
    }
    CoveredRequest::showLoading(false);
    CoveredRequest::showResult(res.Result, res.Message.value_or(""));
}

void ProfilePanel::revocerPassword() {
    CoveredRequest::send([email = textOf(recoverPasswordEmailInput)](Holmgate::NewNetworkService& s) {
        s.SendRecoverPassword(std::nullopt, email);
    });
}

void ProfilePanel::NetworkService_OnRecoverPasswordDataReady(const RecoverPasswordRes& res) {
    CoveredRequest::showLoading(false);
    CoveredRequest::showResult(res.Result, res.Message.value_or(""));
}

// The typed account is held in its own members, apart from the registration's, until the answer
// arrives, because the handler stores these values and not fields of the answer.
void ProfilePanel::revocerAccount() {
    recoveringUsername_ = textOf(recoveryUsernameInput);
    recoveringPassword_ = textOf(recoveryPasswordInput);
    CoveredRequest::send([username = recoveringUsername_, password = recoveringPassword_](Holmgate::NewNetworkService& s) {
        s.SendRecoverAccount(username, password);
    });
}

// The window closes whatever the answer. On a refusal the handler stops before the account stored
// on this device is touched.
void ProfilePanel::NetworkService_OnRecoverAccountDataReady(const RecoverAccountRes& res) {
    show(recoverAccountPanel, false);
    CoveredRequest::showLoading(false);
    CoveredRequest::showResult(res.Result, res.Message.value_or(""));
    if (!res.Result) return;
    PlayerPropsManager::setUsername(recoveringUsername_);
    PlayerPropsManager::setPassword(recoveringPassword_);
    recoveringPassword_.clear();
    // The player's data is requested after the new credentials are stored, so the reload follows
    // the switch of account.
    if (Holmgate::NewNetworkService* s = ScreenNetwork::service()) s->SendGetInitialData();
    // The locally kept bot friends are replaced by an empty list, so those gathered under the
    // previous account do not carry over.
    DataPersistanceUtility::saveDataToPlayerPrefs(std::vector<BotFriend>{}, StorageKeys::botFriends);
}
