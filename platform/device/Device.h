#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// What the game asks of the device: links, the clipboard, the share sheet, installed apps, a stable
// identifier and the screen. On the desktop the share sheet puts the text on the clipboard, and no
// other app is ever reported installed.
class Device {
public:
    // Which links may be handed to the system's opener.
    enum class LinkRule {
        HttpsOnly,     // "https://" and a host
        HttpsOrMailto, // the above, or "mailto:" and an address
    };

    struct Screen {
        int width = 1280;
        int height = 720;
        float dpi = 160.0f;
    };

    // The longest link handed to the opener, in bytes.
    static constexpr size_t MaxLinkLength = 2048;

    // True when the link passes the rule: at most MaxLinkLength bytes of well-formed UTF-8 with no
    // space, backslash, control, separator or invisible format character; the scheme in any letter
    // case; for https a host of dot-separated letters, digits and hyphens, an optional port and no
    // user info; for mailto a non-empty address part.
    static bool isAllowedLink(const std::string& url, LinkRule rule);
    // Opens the link with the system's opener when it passes the rule. A refused link, or one the
    // system cannot open, is logged and gives false.
    static bool openURL(const std::string& url, LinkRule rule = LinkRule::HttpsOnly);
    // Replaces the system's opener (tests record links instead of opening them); empty restores it.
    using LinkOpener = std::function<bool(const std::string& url)>;
    static void setLinkOpener(LinkOpener opener);

    // The system clipboard while a window is open, else a clipboard of this process.
    static void setClipboardText(const std::string& text);
    static std::string clipboardText();

    // Offers the text to other apps. On the desktop: the body goes to the clipboard and a log line says so.
    static void shareText(const std::string& subject, const std::string& body, const std::string& packageName);

    // Whether another app of that package is installed; always false on the desktop.
    static bool isAppInstalled(const std::string& packageName);

    // A stable, opaque identifier of this machine (a hash, never the machine's own id), the same on every run.
    static std::string uniqueIdentifier();
    static void setUniqueIdentifierForTests(std::string id);

    // The display the game runs on: the display's mode while a window is open, else the headless screen.
    static Screen screen();
    static void setHeadlessScreen(Screen screen);
};

} // namespace platform
