/*
 * Checks and opens links, and answers for the clipboard, the machine identifier and the screen,
 * using SDL where a window system is up and values kept in this process otherwise. A link goes
 * through the length and character checks, then the scheme and host checks, before openURL gives
 * it to the replacement opener or to SDL. The fallback clipboard, the cached identifier, the
 * opener and the headless screen share one state behind one mutex.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/OutsideText.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

namespace platform {

namespace {

constexpr const char* identifierSalt = "duneforge-device:";

// The mutex guards the other fields. An unset identifier has not been worked out yet, and an empty
// opener means that SDL opens the links.
struct DeviceState {
    std::mutex mutex;
    Device::LinkOpener opener;
    std::string clipboard;
    std::optional<std::string> identifier;
    Device::Screen headlessScreen;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Well-formed UTF-8 with no space, no backslash and no hidden code point.
bool cleanText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = OutsideText::decode(text, at);
        if (!c || *c == ' ' || *c == '\\' || OutsideText::isHidden(*c)) return false;
    }
    return true;
}

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// host[:port], where the host is dot-separated labels of letters, digits and hyphens.
bool validAuthority(std::string_view authority) {
    std::string_view host = authority;
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        if (port.find_first_not_of("0123456789") != std::string_view::npos) return false;
        // At most five digits get this far, so the value is 99999 or less and std::stoi cannot
        // overflow; 65536 is refused here.
        if (std::stoi(std::string(port)) > 65535) return false;
    }
    if (host.empty()) return false;
    size_t labelLength = 0;
    for (const char c : host) {
        if (c == '.') {
            // An empty label fails: ".a" and "a..b" are refused here, and "a." by the final check
            // on the last label.
            if (labelLength == 0) return false;
            labelLength = 0;
        } else if (isHostCharacter(c)) {
            ++labelLength;
        } else {
            return false;
        }
    }
    return labelLength > 0;
}

bool validHttps(std::string_view url) {
    const std::string_view rest = url.substr(std::string_view("https://").size());
    const size_t end = rest.find_first_of("/?#");
    return validAuthority(rest.substr(0, end)); // user info ("@"), "\\" and the rest are not host characters
}

bool systemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::errorf("Cannot open link {}: {}", OutsideText::escaped(url), SDL_GetError());
        return false;
    }
    return true;
}

bool windowSystemUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string sha256Hex(const std::string& text) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    std::string hex;
    // Two digits per byte keep the leading zeros (10 becomes "0a"), so the 32-byte digest gives 64
    // characters.
    for (uint8_t b : digest) hex += fmt::format("{:02x}", b);
    return hex;
}

std::string machineSeed() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in >> id && !id.empty()) return id;
    }
    // No machine id: a random one for this run.
    Log::warning("No machine id found; the device identifier changes with every run");
    Random random(std::random_device{}());
    return fmt::format("{:08x}{:08x}", random.rangeInclusive(0, 0x7fffffff), random.rangeInclusive(0, 0x7fffffff));
}

} // namespace

bool Device::isAllowedLink(const std::string& url, LinkRule rule) {
    // cleanText also refuses a NUL byte, as a control character, so the C string given to SDL
    // later is the whole checked link.
    if (url.size() > MaxLinkLength || !cleanText(url)) return false;
    if (startsWithNoCase(url, "https://")) return validHttps(url);
    if (rule == LinkRule::HttpsOrMailto && startsWithNoCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool Device::openURL(const std::string& url, LinkRule rule) {
    if (!isAllowedLink(url, rule)) {
        Log::errorf("Refused to open the link \"{}\"", OutsideText::escaped(url));
        return false;
    }
    LinkOpener opener;
    {
        // The opener is copied under the lock and called after its release, so an opener may
        // itself call Device methods that take this non-recursive mutex.
        std::lock_guard lock(state().mutex);
        opener = state().opener;
    }
    return opener ? opener(url) : systemOpen(url);
}

void Device::setLinkOpener(LinkOpener opener) {
    std::lock_guard lock(state().mutex);
    state().opener = std::move(opener);
}

void Device::setClipboardText(const std::string& text) {
    if (windowSystemUp() && SDL_SetClipboardText(text.c_str()) == 0) return;
    std::lock_guard lock(state().mutex);
    state().clipboard = text;
}

std::string Device::clipboardText() {
    if (windowSystemUp() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated the text, so it is given back with SDL_free once it has been copied.
        SDL_free(text);
        return out;
    }
    std::lock_guard lock(state().mutex);
    return state().clipboard;
}

void Device::shareText(const std::string& subject, const std::string& body, const std::string& packageName) {
    setClipboardText(body);
    Log::infof("Share \"{}\"{}: the text is on the clipboard", subject,
               packageName.empty() ? std::string() : " to " + packageName);
}

bool Device::isAppInstalled(const std::string&) { return false; }

std::string Device::uniqueIdentifier() {
    std::lock_guard lock(state().mutex);
    // Computed on first use and then cached, so even the random fallback seed gives one identifier
    // for the whole run; the 64 hash digits are cut to 40.
    if (!state().identifier) state().identifier = sha256Hex(identifierSalt + machineSeed()).substr(0, 40);
    return *state().identifier;
}

void Device::setUniqueIdentifierForTests(std::string id) {
    std::lock_guard lock(state().mutex);
    // An empty id clears the cache, so the next uniqueIdentifier call derives it from the machine
    // again.
    if (id.empty()) {
        state().identifier.reset();
    } else {
        state().identifier = std::move(id);
    }
}

Device::Screen Device::screen() {
    if (windowSystemUp()) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
            Screen s{mode.w, mode.h, 160.0f};
            float ddpi = 0;
            // When SDL has no usable DPI, the display's real size is still returned, with 160 dpi.
            if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) s.dpi = ddpi;
            return s;
        }
    }
    std::lock_guard lock(state().mutex);
    return state().headlessScreen;
}

void Device::setHeadlessScreen(Screen screen) {
    std::lock_guard lock(state().mutex);
    state().headlessScreen = screen;
}

} // namespace platform
