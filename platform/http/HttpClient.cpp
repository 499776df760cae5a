/*
 * Runs each GET on its own thread with libcurl and passes the result to the main thread's queue.
 * get starts a worker, which calls fetch and then posts the callback; libcurl calls collect and
 * progress inside fetch to store the body and to watch for cancellation. One cancelled flag,
 * shared by the client, its workers and the posted callbacks, aborts the transfers and silences
 * the callbacks once the client is destroyed. The queue must outlive the client.
 */
#include "platform/http/HttpClient.h"

#include "platform/core/MainThreadQueue.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace platform {

// Held by shared_ptr, because a callback still waiting in the queue reads the flag after the
// client is gone.
struct HttpClient::Shared {
    std::atomic<bool> cancelled{false};
};

struct HttpClient::Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > HttpClient::MaxBodyBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

HttpResult fetch(const std::string& url, const std::atomic<bool>& cancelled) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.networkError = true;
        result.error = "cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.cancelled = &cancelled;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only with this option off, and cancelling a running
    // transfer depends on that function.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl);
    // A completed HTTP exchange lands here whatever its status, a 404 too; networkError is for
    // transfers that failed.
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.body);
    } else {
        result.networkError = true;
        result.error = transfer.tooLarge ? "the answer is too large"
                       : errorText[0]    ? errorText
                                         : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}

} // namespace

HttpClient::HttpClient(MainThreadQueue& queue) : queue_(queue), shared_(std::make_shared<Shared>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    // Set before the joins, so that a running transfer aborts at its next progress call instead of
    // being waited for to its end.
    shared_->cancelled = true;
    for (auto& w : workers_) w.thread.join();
}

void HttpClient::joinFinished() {
    // A finished thread must still be joined, since destroying a joinable std::thread ends the
    // program. Setting the flag is the worker's last step, so this join hardly waits.
    workers_.remove_if([](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

// workers_ has no lock, so calls to get must not overlap each other or the destructor. Each call
// first clears the workers that have finished.
void HttpClient::get(std::string url, std::function<void(const HttpResult&)> done) {
    joinFinished();
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread([this, shared = shared_, finished = worker.finished, url = std::move(url),
                                 done = std::move(done)]() mutable {
        HttpResult result = fetch(url, shared->cancelled);
        if (!shared->cancelled) {
            // The flag is read again on the main thread, where the client is destroyed.
            queue_.post([shared, result = std::move(result), done = std::move(done)] {
                if (!shared->cancelled) done(result);
            });
        }
        *finished = true;
    });
}

} // namespace platform
