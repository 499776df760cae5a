// TLS, when switched on, verifies the server's certificate chain and its name.
#include "LogCapture.h"
#include "ServiceFixture.h"
#include "TempFolder.h"

#include "net/FrameReader.h"
#include "net/TcpPeer.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <thread>

using namespace common::duneforge;
using Quillon::Networking::FrameReader;
using Quillon::Networking::TcpPeer;

namespace {

struct Certificate {
    std::string certificatePem;
    std::string keyPem;
};

// Lets an OpenSSL writer print into a memory BIO and returns the text. The data pointer refers to
// the BIO's own buffer and has no terminator, so the bytes are copied by size before the BIO is
// freed.
std::string pemOf(const std::function<int(BIO*)>& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return out;
}

// A self-signed certificate for the name "localhost".
Certificate selfSigned() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which the extensions below require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from an hour ago until a day from now, so a small clock difference does not matter.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The alternative name is what host name verification looks at, and CA:TRUE lets the
    // certificate act as its own trusted root. X509_add_ext stores a copy, so the loop frees its
    // own extension.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, the key and the extensions; a
    // later change would invalidate it.
    X509_sign(x, key, EVP_sha256());
    Certificate out{pemOf([&](BIO* b) { return PEM_write_bio_X509(b, x); }),
                    pemOf([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); })};
    X509_free(x);
    EVP_PKEY_free(key);
    return out;
}

// A TLS game server for one client: answers its first request with a VersionCheckRes, then waits for the close.
class TlsServer {
public:
    // The acceptor is listening before the thread starts, so port() is valid and a client may
    // connect as soon as the constructor returns. Port 0 lets the system choose a free one.
    explicit TlsServer(const Certificate& certificate) : context_(asio::ssl::context::tls_server) {
        context_.use_certificate_chain(asio::buffer(certificate.certificatePem));
        context_.use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.bind({asio::ip::address_v4::loopback(), 0});
        acceptor_.listen();
        thread_ = std::thread([this] { serve(); });
    }
    // Blocks until serve returns, which takes a client that connects and later closes or fails.
    ~TlsServer() { thread_.join(); }
    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

private:
    // Runs on the server's thread. A client that refuses the certificate makes the handshake or
    // the first read report an error, and the function ends there.
    void serve() {
        asio::ssl::stream<asio::ip::tcp::socket> stream(io_, context_);
        std::error_code error;
        acceptor_.accept(stream.lowest_layer(), error);
        if (!error) stream.handshake(asio::ssl::stream_base::server, error);
        if (error) return;
        std::vector<std::uint8_t> header(8);
        asio::read(stream, asio::buffer(header), error);
        if (error) return;
        // The length field counts the 4-byte id already read with the header, so a length of 10
        // leaves 6 bytes of body.
        std::vector<std::uint8_t> body(static_cast<std::size_t>(FrameReader::readInt32(header.data()) - 4));
        asio::read(stream, asio::buffer(body), error);
        VersionCheckRes reply;
        reply.Message = "over tls";
        // The reply carries the negated request id: request 1 is answered as -1.
        const auto frame = FrameReader::frame(-FrameReader::readInt32(header.data() + 4),
                                              MessagePack::MessageSerializer::serialize(reply));
        asio::write(stream, asio::buffer(frame), error);
        // Reading on until an error keeps the stream open while the client still needs the reply.
        std::uint8_t sink[256];
        while (!error) stream.read_some(asio::buffer(sink), error);
    }

    asio::io_context io_;
    asio::ssl::context context_;
    asio::ip::tcp::acceptor acceptor_{io_};
    std::thread thread_;
};

// The TLS settings are static and shared by every peer in the process, so the destructor puts the
// defaults back for later tests.
struct TlsOn {
    TlsOn(const std::string& serverName, const std::string& trusted) {
        TcpPeer::setTls({.enabled = true, .serverName = serverName, .trustedCertificatesFile = trusted});
    }
    ~TlsOn() { TcpPeer::setTls({}); }
};

struct TlsCase {
    const char* name;
    const char* serverName;
    bool connects;
};

TEST(TlsTest, ServerNameAndChainAreVerified) {
    const Certificate certificate = selfSigned();
    TempFolder folder;
    std::ofstream(folder.file("trusted.pem")) << certificate.certificatePem;

    // Both rows trust the same certificate, so the second can fail only on the name.
    for (const TlsCase& c : {TlsCase{"the certificate's name", "localhost", true},
                             TlsCase{"a wrong host name", "wrong.example", false}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TlsOn tls(c.serverName, folder.file("trusted.pem"));
        TlsServer server(certificate);
        // The service dials an address while the certificate names "localhost", so the name being
        // verified is the configured serverName and not the dialled host.
        Holmgate::NewNetworkService service("127.0.0.1", server.port());
        int connected = 0, failed = 0;
        std::optional<std::string> reply;
        service.OnConnected.subscribe(&connected, [&] { ++connected; });
        service.OnConnectionFailed.subscribe(&failed, [&] { ++failed; });
        service.OnVersionCheckDataReady.subscribe(&reply, [&](const VersionCheckRes& r) { reply = r.Message; });
        service.Connect();
        // Waits for either outcome, so an unexpected one fails the check below instead of running
        // into the deadline.
        ASSERT_TRUE(pumpUntil([&] { service.Service(); }, [&] { return connected + failed > 0; }));
        EXPECT_EQ(connected, c.connects ? 1 : 0);
        if (c.connects) {
            service.SendVersionCheck(1, 0);
            ASSERT_TRUE(pumpUntil([&] { service.Service(); }, [&] { return reply.has_value(); }));
            EXPECT_EQ(reply, "over tls");
        } else {
            EXPECT_TRUE(log.contains("Connection failed : "));
        }
        // Closes the client's side first, since the server's destructor joins a thread that is
        // still reading from it.
        service.Disconnect();
    }
}

} // namespace
