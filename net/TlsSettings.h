#pragma once

#include <string>

namespace Quillon::Networking {

// TLS over the game socket. Off by default: the game server speaks plain TCP. When on, the server's
// certificate chain is verified against the trusted certificates and its name against serverName.
struct TlsSettings {
    bool enabled = false;
    // The name the server's certificate must carry; empty means the host being connected to.
    std::string serverName;
    // A PEM file of trusted certificates; empty means the system's certificate store.
    std::string trustedCertificatesFile;
};

} // namespace Quillon::Networking
