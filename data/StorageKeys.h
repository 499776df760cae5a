#pragma once

#include <string>

// Every key of the preference store, with the value an absent plain entry reads as.
// Sealed entries go through DataPersistanceUtility; plain entries are ints read and written directly.
class StorageKeys {
public:
    // Plain string: the install id whose SHA-256 is the sealing key.
    static constexpr const char* installId = "__id__";

    // Sealed values.
    static constexpr const char* userName = "userName";
    static constexpr const char* playerData = "pld";
    static constexpr const char* interstitialAdHelper = "iasd";
    static constexpr const char* serverIp = "ssifn";
    static constexpr const char* serverPort = "sspfn";
    static constexpr const char* changedUsername = "changedUsername";
    static constexpr const char* botFriends = "botFriends";
    static constexpr const char* goToArmory = "goToArmory";
    static constexpr const char* goToGarage = "goToGarage";
    static constexpr const char* turnTimeTutorial = "turnTimeTutorial";
    static constexpr const char* gameStarted = "gameStarted";
    static constexpr const char* email = "email";
    static std::string skippedWithGem(int chestId) { return std::to_string(chestId) + "skippedWithGem"; }

    // Name of the password entry of the credential store (never the preference store).
    static constexpr const char* password = "password";

    // Plain ints.
    static constexpr const char* currentTutorialPhase = "currentTutorialPhase";
    static constexpr int currentTutorialPhaseDefault = 1;
    static std::string openEvent(int eventId) { return "OpenEvent" + std::to_string(eventId); }
    static std::string seenChangeUsernameRequest(int level) {
        return "SeenChangeusernameRequest" + std::to_string(level);
    }
    static std::string seenRaveAccountRequest(int level) { return "SeenRaveAccountRequest" + std::to_string(level); }
    static constexpr const char* privacy = "privacy";
    static constexpr const char* rate = "rate";
    static constexpr const char* music = "music";
    static constexpr int musicDefault = -7;
    static constexpr const char* sfx = "sfx";
    static constexpr int sfxDefault = -3;
    // Mixer level of a switched-off channel.
    static constexpr int mutedLevel = -80;
    static constexpr const char* notif = "notif";
    static constexpr int notifDefault = 1;
};
