/*
 * Builds mail links and passes text to the device's share call. The subject and body are escaped
 * before they join the link, because a raw "&" or "?" in them could be read as part of its
 * structure.
 */
#include "services/SocialManager.h"

#include "platform/device/Device.h"
#include "services/ExternalLink.h"

#include <fmt/format.h>

void SocialManager::sendEmail(const std::string& email, const std::string& subject, const std::string& body) {
    // The mailto scheme needs the wider link rule named here.
    ExternalLink::open("mailto:" + email + "?subject=" + myEscapeURL(subject) + "&body=" + myEscapeURL(body),
                       platform::Device::LinkRule::HttpsOrMailto);
}

std::string SocialManager::myEscapeURL(const std::string& url) {
    // Form encoding (a space as "+", a "+" as "%2B"), then every "+" as "%20".
    std::string encoded;
    for (const char ch : url) {
        // Plain char may be signed; the cast keeps bytes from 0x80 up positive, so they format as
        // two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded += ch;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            // Works byte by byte, so "é" in UTF-8, bytes C3 A9, becomes "%C3%A9".
            encoded += fmt::format("%{:02X}", c);
        }
    }
    std::string out;
    for (const char ch : encoded) {
        // A typed plus is "%2B" by now, so a "+" here can only stand for a space: "a +b" became
        // "a+%2Bb" and ends as "a%20%2Bb".
        if (ch == '+') {
            out += "%20";
        } else {
            out += ch;
        }
    }
    return out;
}

void SocialManager::shareWithApps(const std::string& subject, const std::string& body, const std::string& packageName) {
    platform::Device::shareText(subject, body, packageName);
}
