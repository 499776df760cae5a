#pragma once

#include <string>

// Opens an e-mail to write and the device's share sheet.
class SocialManager {
public:
    // Opens "mailto:" + email + "?subject=" + escaped subject + "&body=" + escaped body.
    static void sendEmail(const std::string& email, const std::string& subject, const std::string& body);
    // Percent-encodes the UTF-8 text (letters, digits and "-_.~" stay), a space as "%20".
    static std::string myEscapeURL(const std::string& url);
    // Offers the text to other apps, to that app only when a package is named.
    static void shareWithApps(const std::string& subject, const std::string& body, const std::string& packageName);
};
