#include "services/ExternalLink.h"

#include "data/GameAnalyticsScript.h"

bool ExternalLink::open(const std::string& url, platform::Device::LinkRule rule) {
    if (!platform::Device::isAllowedLink(url, rule)) {
        platform::Device::openURL(url, rule); // logs the refusal
        GameAnalyticsScript::reportCritical("Refused to open link: " + url);
        return false;
    }
    return platform::Device::openURL(url, rule);
}
