/*
 * Reads one request head from a socket, hands its method and path to a handler and writes one
 * answer, after which the connection closes. Each pending operation holds a shared pointer to the
 * exchange, so the object must be owned by a shared_ptr before readRequest is called, and it lives
 * until the last callback ends.
 */
#include "tools/testserver/HttpExchange.h"

#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <fmt/format.h>

#include <istream>
#include <sstream>

namespace {

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

void HttpExchange::readRequest(Handler handler) {
    asio::async_read_until(socket_, buffer_, "\r\n\r\n",
                           [self = shared_from_this(), handler = std::move(handler)](asio::error_code ec, size_t) {
                               if (ec) {
                                   // not_found means the buffer filled up to MaxRequestBytes
                                   // without a blank line, which is answered with 400. After other
                                   // errors the exchange is dropped without an answer.
                                   if (ec == asio::error::not_found) self->respond(400, "text/plain", "");
                                   return;
                               }
                               std::istream in(&self->buffer_);
                               std::string line;
                               std::getline(in, line);
                               std::istringstream words(line);
                               std::string method, target;
                               words >> method >> target;
                               // Without a question mark find gives npos and the whole target
                               // stays; "/a?b=1" becomes "/a".
                               handler(self, method, target.substr(0, target.find('?')));
                           });
}

void HttpExchange::respond(int status, const std::string& contentType, const std::string& body) {
    // Kept in a member because asio::buffer only refers to the text, which must stay unchanged
    // until the write has finished.
    out_ = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                       status, reason(status), contentType, body.size(), body);
    asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this()](asio::error_code, size_t) {
        asio::error_code ignored;
        self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        self->socket_.close(ignored);
    });
}
