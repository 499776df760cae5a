/*
 * Fetches a path from a local server over a fresh connection and returns the raw answer, from
 * which bodyOf cuts the part after the headers.
 */
#pragma once

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <cstdint>
#include <string>

// A plain blocking HTTP GET on loopback for tests: the whole answer (status line, headers, body).
inline std::string httpGet(std::uint16_t port, const std::string& path) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), port});
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    asio::write(socket, asio::buffer(request));
    std::string answer;
    asio::error_code ec;
    // Reading goes on until the connection ends. That end is reported through ec, which is ignored
    // so that the text received is still returned.
    asio::read(socket, asio::dynamic_buffer(answer), ec);
    return answer;
}

inline std::string bodyOf(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}
