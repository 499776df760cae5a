/*
 * Turns the endpoint's answer into a checked struct: members are read into a local copy, which
 * moves to `out` only after the address passes.
 */
#include "net/ServerStateHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A host name or address: printable ASCII without spaces, as long as a DNS name may be.
bool plausibleHost(const std::string& host) {
    return !host.empty() && host.size() <= 253 &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

} // namespace

ServerStateHelper::Reading ServerStateHelper::read(const std::string& text, ServerStateHelper& out) {
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Reading::NotAnObject;

    ServerStateHelper s;
    if (auto it = j.find("IP"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return Reading::BadAddress;
        s.IP = it->get<std::string>();
    }
    if (auto it = j.find("Port"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer()) return Reading::BadAddress;
        const auto port = it->get<std::int64_t>();
        if (port < 1 || port > 65535) return Reading::BadAddress;
        s.Port = static_cast<std::uint16_t>(port);
    }
    // Lenient, unlike the address: a wrong type keeps 0, and an integer other than 1, such as 2,
    // also becomes 0.
    if (auto it = j.find("UnderMaintenance"); it != j.end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        s.UnderMaintenance = v == 1 ? 1 : 0;
    }
    if (auto it = j.find("Message"); it != j.end() && it->is_string()) s.Message = it->get<std::string>();
    // Also catches absent or null members, which left IP empty or Port 0.
    if (!plausibleHost(s.IP) || s.Port == 0) return Reading::BadAddress;
    out = std::move(s);
    return Reading::Valid;
}
