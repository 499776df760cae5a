#pragma once

// Client build facts.
class Constants {
public:
    // The build number reported to the server (version check, authentication, news, support mail).
    static constexpr int versionCode = 10040430;
    // The version text shown to the player.
    static constexpr const char* versionName = "1.0.4";
};
