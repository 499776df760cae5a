/*
 * Checks a link against the rule before handing it to the device, and returns false for a refused
 * link once it has been reported.
 */
#include "services/ExternalLink.h"

#include "data/GameAnalyticsScript.h"
#include "platform/device/OutsideText.h"

bool ExternalLink::open(const std::string& url, platform::Device::LinkRule rule) {
    if (!platform::Device::isAllowedLink(url, rule)) {
        platform::Device::openURL(url, rule); // logs the refusal
        GameAnalyticsScript::reportCritical("Refused to open link: " + platform::OutsideText::escaped(url));
        return false;
    }
    return platform::Device::openURL(url, rule);
}
