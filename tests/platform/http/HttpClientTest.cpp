#include "platform/core/MainThreadQueue.h"
#include "platform/http/HttpClient.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Answers each connection with the next canned answer, on a thread of its own.
class CannedHttpServer {
public:
    explicit CannedHttpServer(std::vector<std::string> answers)
        : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}), answers_(std::move(answers)) {
        thread_ = std::thread([this] {
            for (const auto& answer : answers_) {
                asio::error_code ec;
                asio::ip::tcp::socket s(io_);
                acceptor_.accept(s, ec);
                if (ec || stopping_) return;
                std::string head;
                asio::read_until(s, asio::dynamic_buffer(head), "\r\n\r\n", ec);
                asio::write(s, asio::buffer(answer), ec);
            }
        });
    }
    ~CannedHttpServer() {
        // A blocked accept does not wake when the acceptor closes: a last connection ends it.
        stopping_ = true;
        asio::error_code ec;
        asio::ip::tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ec);
        thread_.join();
    }
    std::string url(const std::string& path = "/state") const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
    }

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::vector<std::string> answers_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

std::string answer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Runs the main-thread queue until the result has arrived; the bound only guards against a hang.
std::optional<platform::HttpResult> awaitResult(platform::MainThreadQueue& queue,
                                                std::optional<platform::HttpResult>& result) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < giveUp) {
        queue.runPending();
        std::this_thread::yield();
    }
    return result;
}

TEST(HttpClientTest, DeliversTheOutcomeOnTheMainThread) {
    const std::string big(platform::HttpClient::MaxBodyBytes + 1, 'x');
    CannedHttpServer server({answer(200, R"({"IP":"h"})"), answer(404, "gone"), answer(302, R"({"IP":"moved"})"),
                             answer(204, ""), answer(200, big)});
    struct Case {
        bool ok;
        bool networkError;
        long status;
        std::string body;
    };
    const Case cases[] = {{true, false, 200, R"({"IP":"h"})"},
                          {false, false, 404, "gone"},
                          {false, false, 302, R"({"IP":"moved"})"}, // a redirect's body is no answer
                          {true, false, 204, ""},
                          {false, true, 0, ""}};
    platform::MainThreadQueue queue;
    platform::HttpClient http(queue);
    const auto mainThread = std::this_thread::get_id();
    for (const auto& k : cases) {
        std::optional<platform::HttpResult> result;
        http.get(server.url(), [&](const platform::HttpResult& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            result = r;
        });
        ASSERT_TRUE(awaitResult(queue, result));
        EXPECT_EQ(result->ok(), k.ok);
        EXPECT_EQ(result->networkError, k.networkError);
        EXPECT_EQ(result->status, k.status);
        EXPECT_EQ(result->body, k.body);
    }
}

TEST(HttpClientTest, FailuresWithoutAnAnswerAreNetworkErrors) {
    platform::MainThreadQueue queue;
    platform::HttpClient http(queue);
    // A port that was just free, a scheme that is not fetched, and an address that is not one.
    std::uint16_t freePort;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
        freePort = a.local_endpoint().port();
    }
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(freePort) + "/state",
                                  std::string("file:///etc/passwd"), std::string("not an address")}) {
        std::optional<platform::HttpResult> result;
        http.get(url, [&](const platform::HttpResult& r) { result = r; });
        ASSERT_TRUE(awaitResult(queue, result)) << url;
        EXPECT_TRUE(result->networkError) << url;
        EXPECT_FALSE(result->ok());
        EXPECT_FALSE(result->error.empty());
        EXPECT_TRUE(result->body.empty());
    }
}

TEST(HttpClientTest, DestroyingTheClientDropsItsCallbacks) {
    CannedHttpServer server({answer(200, "late")});
    platform::MainThreadQueue queue;
    bool called = false;
    {
        platform::HttpClient http(queue);
        http.get(server.url(), [&](const platform::HttpResult&) { called = true; });
    }
    queue.runPending();
    EXPECT_FALSE(called);
}

} // namespace
