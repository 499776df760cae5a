#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/streambuf.hpp>

#include <functional>
#include <memory>
#include <string>

// One HTTP request and its answer on one connection.
class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    static constexpr size_t MaxRequestBytes = 8192;
    using Handler = std::function<void(const std::shared_ptr<HttpExchange>&, const std::string& method,
                                       const std::string& path)>;

    explicit HttpExchange(asio::ip::tcp::socket socket) : socket_(std::move(socket)), buffer_(MaxRequestBytes) {}

    // Reads the request head, then calls `handler` with its method and path (without the query).
    void readRequest(Handler handler);
    // Writes the whole answer, then closes the connection.
    void respond(int status, const std::string& contentType, const std::string& body);

private:
    asio::ip::tcp::socket socket_;
    asio::streambuf buffer_;
    std::string out_;
};
