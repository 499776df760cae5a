#pragma once

#include "protocol/MessageSerializer.h"
#include "protocol/framework/BaseErrorMessage.h"
#include "protocol/framework/Message.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace Quillon::Networking {

// A handler of one server event of exact type T. Runs on a socket thread.
template <class T>
using EventHandler = std::function<void(const std::shared_ptr<T>& message)>;

// The transport under the server proxy: one connection, framed requests with ids, replies routed to their
// request and events to the handlers of their exact type. Notifications and handlers run on the thread that
// detects the change (a socket thread, or the caller of Disconnect).
class IPeer {
public:
    using Notification = std::function<void()>;
    // The reply of one request: an error, or a message (null when the body decoded to nothing).
    using ReplyCallback = std::function<void(std::shared_ptr<Pelto::Common::BaseErrorMessage> error,
                                             std::shared_ptr<Pelto::Common::Message> result)>;
    // An event as decoded, and the size of the frame it came in. The last handler of a type gets the message
    // moved in.
    using RawEventHandler = std::function<void(std::shared_ptr<Pelto::Common::Message> message, std::size_t frameBytes)>;

    virtual ~IPeer() = default;

    // Notification lists; a handler is added and removed under its owner. Safe from any thread.
    virtual void addOnConnect(const void* owner, Notification handler) = 0;
    virtual void removeOnConnect(const void* owner) = 0;
    virtual void addOnConnectFailed(const void* owner, Notification handler) = 0;
    virtual void removeOnConnectFailed(const void* owner) = 0;
    virtual void addOnDisconnect(const void* owner, Notification handler) = 0;
    virtual void removeOnDisconnect(const void* owner) = 0;

    virtual void Connect(const std::string& host, std::int32_t port, std::int32_t connectionTimeout) = 0;
    virtual void Disconnect() = 0;

    // Sends args; cb runs at most once, on a socket thread: with the error, or with the reply (null when it
    // decoded to nothing). A reply whose type is neither R nor derived from it closes the connection and cb
    // does not run. A request made while not connected, or still waiting at the close, gets no callback.
    template <MessagePack::MessageUnionMember C, class R>
    void Request(const C& args,
                 std::function<void(std::shared_ptr<Pelto::Common::BaseErrorMessage>, std::shared_ptr<R>)> cb) {
        sendRequest(MessagePack::MessageSerializer::serialize(args), &isInstance<R>, typeid(R).name(),
                    [cb = std::move(cb)](std::shared_ptr<Pelto::Common::BaseErrorMessage> error,
                                         std::shared_ptr<Pelto::Common::Message> result) {
                        if (cb) cb(std::move(error), std::static_pointer_cast<R>(std::move(result)));
                    });
    }

    // Adds cb to the handlers of the exact message type T.
    template <class T>
    void Subscribe(EventHandler<T> cb) {
        subscribeRaw(typeid(T), [cb = std::move(cb)](std::shared_ptr<Pelto::Common::Message> m, std::size_t) {
            cb(std::static_pointer_cast<T>(std::move(m)));
        });
    }
    // As Subscribe, for a handler that takes the message as decoded (a T) and the size of its frame.
    template <class T>
    void SubscribeDecoded(RawEventHandler cb) {
        subscribeRaw(typeid(T), std::move(cb));
    }

    // What the layer above hears of each read, on the socket thread: before its frames are handled, and after
    // (also when a frame closed the connection). When after() returns true the peer issues no further read
    // (TCP then holds the server back) until resumeReading(). Set before Connect.
    virtual void setReadHooks(std::function<void()> before, std::function<bool()> after) = 0;
    // Issues the next read again if the gate stopped it. Any thread.
    virtual void resumeReading() = 0;
    virtual bool readingPaused() const = 0;

protected:
    using ReplyCheck = bool (*)(const Pelto::Common::Message&);

    virtual void sendRequest(std::vector<std::uint8_t> body, ReplyCheck accepts, const char* expected,
                             ReplyCallback cb) = 0;
    virtual void subscribeRaw(const std::type_info& type, RawEventHandler handler) = 0;

private:
    template <class R>
    static bool isInstance(const Pelto::Common::Message& m) {
        return dynamic_cast<const R*>(&m) != nullptr;
    }
};

} // namespace Quillon::Networking
