#pragma once

#include "net/Subscription.h"
#include "protocol/game/AccountMessages.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
} // namespace platform

// The profile tab: name, level and experience, the account's e-mail, gift and invite codes, sharing,
// support links, and the account's registration, e-mail verification, password reminder and recovery.
// Its windows are children of its root, found by name.
class ProfilePanel : public platform::Component {
public:
    static constexpr const char* SupportChatUrl = "https://t.me/duneforge_support";
    static constexpr const char* GiftCodeDoneText = "با موفقیت انجام شد";
    static constexpr const char* OwnInviteCodeText = "این کد معرفی خودتان است!";
    static constexpr const char* InviteCoinsSuffix = " سکه گرفتی!";
    static constexpr const char* UsernameRequiredText = "وارد کردن نام کاربری اجباری است.";
    static constexpr const char* PasswordRequiredText = "وارد کردن پسورد اجباری است.";
    static constexpr const char* RegisterCoinsSuffix = " سکه اضافه شد.";
    // The experience bar's fill: from 0 after this wait, over this time.
    static constexpr float XpFillDelay = 0.5f;
    static constexpr float XpFillDuration = 0.8f;

    platform::Ref<platform::Text> nicknameText, xpText, targetXpText, levelXpText;
    platform::Ref<platform::Image> xpImage;
    platform::Ref<platform::GameObject> emailHolder, setEmailButton, registerButton;
    platform::Ref<platform::InputField> giftCodeText, inviteCodeText;
    platform::Ref<platform::GameObject> inviteCodeResultPanel;
    platform::Ref<platform::Text> inviteCodeResultText;
    platform::Ref<platform::GameObject> inviteCodeResultReward;

    // Registration and recovery.
    platform::Ref<platform::GameObject> registerPanel;
    platform::Ref<platform::Text> registerRewardText, registerRewardSentenceText;
    platform::Ref<platform::InputField> registerUsernameInput, registerPasswordInput;
    platform::Ref<platform::GameObject> submitEmailPanel;
    platform::Ref<platform::InputField> submitEmailInput;
    platform::Ref<platform::GameObject> insertVerificationCodePanel;
    platform::Ref<platform::InputField> verificationCodeInput;
    platform::Ref<platform::GameObject> recoverPasswordPanel;
    platform::Ref<platform::InputField> recoverPasswordEmailInput;
    platform::Ref<platform::GameObject> recoverAccountPanel;
    platform::Ref<platform::InputField> recoveryUsernameInput, recoveryPasswordInput;
    // The account being registered, carried to the verification step.
    std::string registerUsername, registerpassword, registerEmail;

    void setXpFiller();
    void setEmailAndButtons();
    void useGiftCode();
    void setInviteCode();
    void shareBurronClicked();
    void telegramSupportClicked();
    void emailSupportClicked();
    // The standard URL escaping of the text, every "+" then written "%20".
    static std::string MyEscapeURL(const std::string& text);
    // The configured support address for a mailto link: both sides of its "@" escaped.
    static std::string supportAddress(const std::string& email);
    // The support e-mail's subject for the player.
    static std::string supportSubject(int playerId, int level);
    // The share sheet's body for the player's invite code.
    static std::string shareBody(const std::string& inviteCode);
    void saveUserNameClicked() {}
    void sendSupportMessage() {}

    // Opens the account registration window.
    void openRegisterPanel();
    void saveAccount();
    void saveEmail();
    void submitVerificationCodeClicked();
    void revocerPassword();
    void revocerAccount();

    void NetworkService_OnSubmitGiftCodeDataReady(const common::duneforge::SubmitGiftCodeRes& res);
    void OnSubmitInviteCodeDataReady(const common::duneforge::SubmitInviteCodeRes& res);
    void NetworkService_OnSaveAccountDataReady(const common::duneforge::SaveAccountRes& res);
    void NetworkService_OnSaveEmailDataReady(const common::duneforge::SaveEmailRes& res);
    void NetworkService_OnSubmitRegisterVerificationCodeDataReady(
        const common::duneforge::SubmitRegisterVerificationCodeRes& res);
    void NetworkService_OnRecoverPasswordDataReady(const common::duneforge::RecoverPasswordRes& res);
    void NetworkService_OnRecoverAccountDataReady(const common::duneforge::RecoverAccountRes& res);

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // Finds the parts, binds the operations and subscribes the handlers; once.
    void bindParts();
    void bindAccountParts();
    void subscribe();
    void showInviteResult(const std::string& message, bool rewarded);

    bool bound_ = false;
    Subscription listeners_;
    // The recovery's typed account, stored once the server accepts it.
    std::string recoveringUsername_, recoveringPassword_;
};
