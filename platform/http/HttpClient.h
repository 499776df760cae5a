#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class MainThreadQueue;

// The outcome of one HTTP request.
struct HttpResult {
    bool networkError = false; // no answer at all (refused, unreachable, aborted, too large)
    long status = 0;           // the HTTP status; 0 without an answer
    std::string body;
    std::string error;         // what went wrong, for a network error

    // Answered with success (a 2xx status). A redirect or any other status carries no answer to read:
    // its body is the server's page about the status, not what was asked for.
    bool ok() const { return !networkError && status >= 200 && status < 300; }
};

// HTTP GETs, each on a worker thread of its own (libcurl); the result is handed to the main thread
// through the given queue, where `done` runs. Destroying the client aborts the requests still running and
// waits for their threads; their callbacks never run.
class HttpClient {
public:
    // Answers larger than this are a network error, not a huge allocation.
    static constexpr size_t MaxBodyBytes = 1 << 20;

    explicit HttpClient(MainThreadQueue& queue);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https addresses are fetched; redirects are not followed.
    void get(std::string url, std::function<void(const HttpResult&)> done);

private:
    struct Shared;
    struct Worker;
    void joinFinished();

    MainThreadQueue& queue_;
    std::shared_ptr<Shared> shared_;
    std::list<Worker> workers_;
};

} // namespace platform
