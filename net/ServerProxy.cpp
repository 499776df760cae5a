#include "net/ServerProxy.h"

#include "net/TcpPeer.h"

namespace Pelto {

ServerProxy::ServerProxy(std::string Host, std::uint16_t Port)
    : peer(std::make_unique<Quillon::Networking::TcpPeer>()), host_(std::move(Host)), port_(Port) {
    peer->addOnConnect(this, [this] { OnConnectedInternal(); });
    peer->addOnConnectFailed(this, [this] { OnConnectionFailedInternal(); });
    peer->addOnDisconnect(this, [this] { OnDisconnectedInternal(); });
    // A read's replies and events join the queue together; past the queue's bound the peer stops reading.
    peer->setReadHooks([this] { mainThreadCallbacks.beginBatch(); }, [this] { return mainThreadCallbacks.endBatch(); });
}

// The peer goes first: once it is gone no socket thread can reach the queue or the handlers.
ServerProxy::~ServerProxy() { peer.reset(); }

void ServerProxy::Connect() { peer->Connect(host_, port_, ConnectTimeout); }

void ServerProxy::Disconnect() { peer->Disconnect(); }

void ServerProxy::Update() {
    mainThreadCallbacks.runPending();
    if (peer->readingPaused() && !mainThreadCallbacks.full()) peer->resumeReading();
}

void ServerProxy::OnConnectedInternal() {
    isConnected_ = true;
    mainThreadCallbacks.post([this] { OnConnected.raise(); });
}

void ServerProxy::OnConnectionFailedInternal() {
    isConnected_ = false;
    mainThreadCallbacks.post([this] { OnConnectionFailed.raise(); });
}

void ServerProxy::OnDisconnectedInternal() {
    isConnected_ = false;
    mainThreadCallbacks.post([this] { OnDisconnected.raise(); });
}

} // namespace Pelto
