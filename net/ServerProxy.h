#pragma once

#include "net/EventList.h"
#include "net/IPeer.h"
#include "net/CallbackQueue.h"
#include "protocol/framework/BaseErrorMessage.h"
#include "protocol/framework/SuccessMessage.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Pelto {

// The framework's client proxy over one peer. Everything the peer reports on its socket threads (replies,
// errors, events, connection notifications) becomes a callback in mainThreadCallbacks; Update runs them on
// the main thread, each once, in arrival order. One proxy, with its peer, serves one connection: after a
// close the layer above builds a new one.
class ServerProxy {
public:
    template <class T>
    using Succeeded = std::function<void(const T&)>;
    using Failed = std::function<void(const Pelto::Common::BaseErrorMessage&)>;

    // Builds the peer; does not connect.
    ServerProxy(std::string Host, std::uint16_t Port);
    virtual ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    static constexpr std::int32_t ConnectTimeout = 5000;

    // One attempt with a time-out of 5000 ms; ends in OnConnected or OnConnectionFailed.
    void Connect();
    void Disconnect();
    // Runs the queued callbacks; main thread only, once a frame. Callbacks queued meanwhile wait for the next
    // call; one that throws is logged and the rest still run.
    void Update();

    // Transport state: true from a successful connect until the next failure or close.
    bool IsConnected() const { return isConnected_; }
    // Callbacks waiting for the next Update.
    std::size_t pendingCallbacks() const { return mainThreadCallbacks.size(); }
    // How much may wait for Update: past the bound the peer stops reading (the server is held back by TCP)
    // until Update has run the queue. Set before Connect.
    void setCallbackBound(CallbackQueue::Bound bound) { mainThreadCallbacks.setBound(bound); }
    bool readingPaused() const { return peer->readingPaused(); }
    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }

    // Raised on the main thread, from Update.
    EventList<> OnConnected;
    EventList<> OnConnectionFailed;
    EventList<> OnDisconnected;

    // A request with a reply: onSucceeded with a reply of type TRes (or derived), onFailed with an error; a reply
    // that decodes to nothing calls neither. Either may be empty.
    template <MessagePack::MessageUnionMember TArgs, class TRes>
    void Request(const TArgs& args, Succeeded<TRes> onSucceeded, Failed onFailed) {
        request<TArgs, TRes>(args, std::move(onSucceeded), std::move(onFailed), {});
    }

    // A one-way request, answered by the framework's acknowledgement, which arrives as a body that decodes to
    // nothing: onSucceeded runs once then.
    template <MessagePack::MessageUnionMember TArgs>
    void Request(const TArgs& args, std::function<void()> onSucceeded, Failed onFailed) {
        request<TArgs, Pelto::Common::SuccessMessage>(
            args, [onSucceeded](const Pelto::Common::SuccessMessage&) { if (onSucceeded) onSucceeded(); },
            std::move(onFailed), onSucceeded);
    }

    // cb runs on the main thread with every server event of exact type T.
    template <class T>
    void Subscribe(Succeeded<T> cb) {
        const CallbackQueue::EventHandler* handler = &eventHandlers_.emplace_back(
            [cb = std::move(cb)](const Pelto::Common::Message& message) { cb(static_cast<const T&>(message)); });
        peer->SubscribeDecoded<T>([this, handler](std::shared_ptr<Pelto::Common::Message> message, std::size_t frameBytes) {
            mainThreadCallbacks.postEvent(handler, std::move(message), frameBytes);
        });
    }

protected:
    // As Request, with onNothing queued when the reply decodes to nothing.
    template <MessagePack::MessageUnionMember TArgs, class TRes>
    void request(const TArgs& args, Succeeded<TRes> onSucceeded, Failed onFailed, std::function<void()> onNothing) {
        peer->Request<TArgs, TRes>(
            args, [this, onSucceeded = std::move(onSucceeded), onFailed = std::move(onFailed),
                   onNothing = std::move(onNothing)](std::shared_ptr<Pelto::Common::BaseErrorMessage> error,
                                                     std::shared_ptr<TRes> result) {
                if (error) {
                    if (onFailed) mainThreadCallbacks.post([onFailed, error] { onFailed(*error); });
                } else if (result) {
                    if (onSucceeded) mainThreadCallbacks.post([onSucceeded, result] { onSucceeded(*result); });
                } else if (onNothing) {
                    mainThreadCallbacks.post(onNothing);
                }
            });
    }

    std::unique_ptr<Quillon::Networking::IPeer> peer;
    CallbackQueue mainThreadCallbacks;

private:
    // The subscribed event handlers; a deque, so their addresses stay put for the queued events.
    std::deque<CallbackQueue::EventHandler> eventHandlers_;
    void OnConnectedInternal();
    void OnConnectionFailedInternal();
    void OnDisconnectedInternal();

    std::string host_;
    std::uint16_t port_;
    std::atomic<bool> isConnected_{false};
};

} // namespace Pelto
