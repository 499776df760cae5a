/*
 * Plays a push service on the local machine. Requests are recorded as JSON lines and answered from
 * `script`, while tokens and messages arrive as JSON files in an inbox folder. Whatever arrives
 * before its handler is set waits in a list and is handed over when the handler comes. pollInbox
 * has to be called repeatedly: it takes a file only once the file has stayed unchanged for the
 * settling time, then takeInboxFile delivers and removes it or has it set aside.
 */
#include "platform/sdk/LocalPushService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/OutsideText.h"
#include "platform/sdk/JsonLines.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace platform {

const char* PushService::name(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalPushService::LocalPushService(std::string logFolder) : logFolder_(std::move(logFolder)) {}

void LocalPushService::record(const char* event, nlohmann::json fields) {
    fields["event"] = event;
    appendJsonLine(logFolder_, FileName, fields);
}

// With an engine, the action is posted to its main thread queue. Without one it runs right here,
// so a callback can fire before the method that asked for it has returned.
void LocalPushService::later(std::function<void()> action) {
    if (Engine::exists()) {
        Engine::current().mainThread().post(std::move(action));
    } else {
        action();
    }
}

void LocalPushService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    record("checkDependencies", nlohmann::json::object());
    // A scripted error is thrown to the caller at once, and `done` is then never called.
    if (script.checkError) throw std::runtime_error(*script.checkError);
    // Copied now, so a later change to the script does not alter an answer already on its way.
    const DependencyStatus status = script.dependencies;
    later([done = std::move(done), status] {
        if (done) done(status);
    });
}

// An empty handler is allowed: tokens then collect in waitingTokens_ until a real one is set.
void LocalPushService::setTokenHandler(TokenHandler handler) {
    tokenHandler_ = std::move(handler);
    if (!tokenHandler_) return;
    // The list is emptied before the loop, because deliverToken can run at once inside later and
    // may itself add to waitingTokens_.
    for (auto& [sender, token] : std::exchange(waitingTokens_, {}))
        later([this, sender, token] { deliverToken(token, sender); });
    // The scripted start token goes out at most once, and only if registration on init is enabled
    // when a handler is set.
    if (!tokenOnInit_ || !script.startToken || startTokenGiven_) return;
    startTokenGiven_ = true;
    later([this, token = *script.startToken] { deliverToken(token); });
}

// Works as setTokenHandler does for waiting items, but there is no scripted first message.
void LocalPushService::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
    if (!messageHandler_) return;
    for (auto& [sender, message] : std::exchange(waitingMessages_, {}))
        later([this, sender, message] { deliverMessage(message, sender); });
}

void LocalPushService::subscribe(const std::string& topic, SdkCompletion done) {
    record("subscribe", {{"topic", topic}});
    later([done = std::move(done), result = script.subscribeResult] {
        if (done) done(result);
    });
}

void LocalPushService::requestPermission(SdkCompletion done) {
    record("requestPermission", nlohmann::json::object());
    later([done = std::move(done), result = script.permissionResult] {
        if (done) done(result);
    });
}

// Read only when a token handler is set, so enabling it afterwards sends no start token by itself.
void LocalPushService::setTokenRegistrationOnInitEnabled(bool enabled) {
    tokenOnInit_ = enabled;
    record("tokenRegistrationOnInit", {{"enabled", enabled}});
}

void LocalPushService::setAnalyticsCollectionEnabled(bool enabled) {
    record("analyticsCollection", {{"enabled", enabled}});
}

void LocalPushService::setUserProperty(const std::string& name, const std::string& value) {
    record("userProperty", {{"name", name}, {"value", value}});
}

void LocalPushService::setUserId(const std::string& id) { record("userId", {{"id", id}}); }

void LocalPushService::setMinimumSessionDuration(double seconds) {
    record("minimumSessionDuration", {{"seconds", seconds}});
}

void LocalPushService::setSessionTimeoutDuration(double seconds) {
    record("sessionTimeout", {{"seconds", seconds}});
}

void LocalPushService::deliverToken(const std::string& token, const std::string& sender) {
    // Checked at delivery too, as the handler may have been cleared since the call was queued. A
    // waiting token is not recorded yet, so it leaves one line, not two.
    if (!tokenHandler_) {
        waitingTokens_.emplace_back(sender, token);
        return;
    }
    record("token", nlohmann::json::object()); // the token itself is never written down
    // Called through a copy, because the handler may set another handler and so destroy
    // tokenHandler_ while it is running.
    const TokenHandler handler = tokenHandler_;
    handler(sender, token);
}

namespace {

// A missing key and a null both read as empty text. Any other type throws, which takeInboxFile
// turns into a refusal.
std::string text(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

PushMessage parseMessage(const nlohmann::ordered_json& j) {
    PushMessage m;
    m.from = text(j, "from");
    m.link = text(j, "link");
    // A "notification" that is not an object is ignored, whereas a "data" of the wrong type
    // refuses the whole message.
    if (const auto n = j.find("notification"); n != j.end() && n->is_object()) {
        PushMessage::Notification note{text(*n, "title"), text(*n, "body"), std::nullopt};
        // Without the key the channel stays unset; a null channelId gives an empty text instead.
        if (n->contains("channelId")) note.androidChannelId = text(*n, "channelId");
        m.notification = std::move(note);
    }
    if (const auto d = j.find("data"); d != j.end()) {
        if (!d->is_object()) throw std::runtime_error("\"data\" is not an object");
        // The ordered JSON type keeps the file's order: {"b":"1","a":"2"} yields b, then a.
        for (const auto& [key, value] : d->items()) {
            if (!value.is_string()) throw std::runtime_error("data value of \"" + key + "\" is not a text");
            m.data.emplace_back(key, value.get<std::string>());
        }
    }
    return m;
}

} // namespace

namespace {

// Reads a regular file without following a link, up to `limit` + 1 bytes; nothing when it cannot be
// opened as one or is no longer the file `inode` that the poll saw.
std::optional<std::string> readRegularFile(const std::string& path, std::uintmax_t inode, size_t limit) {
    // O_NOFOLLOW makes a symbolic link fail to open, and O_NONBLOCK keeps a named pipe from
    // hanging the poll.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> contents;
    struct stat st {};
    // Tested on the open descriptor, so the file that is checked is the file that is read, even if
    // the path is swapped meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_ino) == inode) {
        contents.emplace();
        char buffer[8192];
        // Stops once past the limit, so a file that keeps growing costs at most one buffer more
        // than that.
        while (contents->size() <= limit) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                contents.reset();
                break;
            }
            if (n == 0) break;
            contents->append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return contents;
}

} // namespace

// Returns how many files were delivered; `now` is in seconds, like settleSeconds. With a settling
// time of 1, a file first seen at 10.0 waits at 10.5 and is taken at 11.0 if it has not changed; a
// change at 10.5 starts the wait again.
int LocalPushService::pollInbox(double now) {
    namespace fs = std::filesystem;
    if (logFolder_.empty()) return 0;
    const fs::path inbox = fs::path(logFolder_) / InboxFolderName;
    std::error_code ec;
    if (!fs::is_directory(inbox, ec)) return 0;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(inbox, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes delivery follow the file names.
    std::sort(names.begin(), names.end());

    // Built afresh on each poll and swapped in at the end, so files that are gone or finished are
    // forgotten.
    std::map<std::string, SeenFile> seen;
    int delivered = 0, handled = 0;
    size_t bytesLeft = inboxLimits.pollBytes;
    bool full = false; // the rest is the next poll's, in name order
    for (const std::string& name : names) {
        const std::string path = (inbox / name).string();
        const auto before = inbox_.find(name);
        if (full || handled >= inboxLimits.files) {
            // Files beyond this poll's limits keep their old record, and with it the settling time
            // they have already served.
            if (before != inbox_.end()) seen.insert(*before);
            continue;
        }
        struct stat st {};
        // lstat looks at the entry itself, so a link counts as a link and not as its target. An
        // entry that has vanished is dropped.
        if (::lstat(path.c_str(), &st) != 0) continue;
        SeenFile file{static_cast<std::uintmax_t>(st.st_size),
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                      static_cast<std::uintmax_t>(st.st_ino), now, !S_ISREG(st.st_mode)};
        const bool unchanged = before != inbox_.end() && before->second.size == file.size &&
                               before->second.modified == file.modified && before->second.inode == file.inode &&
                               before->second.skipped == file.skipped;
        // Keeps the time at which this state was first seen. A different size, modification time
        // or inode leaves `since` at now.
        if (unchanged) file.since = before->second.since;
        // Only a new or changed entry is logged, so a lasting one does not fill the log on every
        // poll.
        if (file.skipped && !unchanged)
            Log::infof("Push inbox entry {} skipped: not a regular file", OutsideText::escaped(name));
        const bool settled = unchanged && now - file.since >= inboxLimits.settleSeconds;
        // With pollBytes 100 and settled files of 60 and 50, the first leaves 40, so the second
        // and all after it wait. The handled > 0 test lets a first file through whatever its size,
        // or one above the budget would block the inbox forever. Files over fileBytes do not count
        // here, as they are refused unread.
        full = settled && !file.skipped && file.size <= inboxLimits.fileBytes && file.size > bytesLeft && handled > 0;
        if (file.skipped || !settled || full) {
            seen[name] = file;
            continue;
        }
        ++handled;
        switch (takeInboxFile(path, name, file, bytesLeft)) {
        case Taken::Delivered: ++delivered; break;
        case Taken::Refused: break;
        case Taken::Changed: seen[name] = file; break;
        }
    }
    inbox_ = std::move(seen);
    return delivered;
}

LocalPushService::Taken LocalPushService::takeInboxFile(const std::string& path, const std::string& name,
                                                        const SeenFile& seen, size_t& bytesLeft) {
    if (seen.size > inboxLimits.fileBytes) {
        refuseInboxFile(path, name, fmt::format("larger than {} bytes", inboxLimits.fileBytes));
        return Taken::Refused;
    }
    const auto contents = readRegularFile(path, seen.inode, inboxLimits.fileBytes);
    // A size other than the polled one means the file was still being written or replaced, so it
    // is left for a later poll.
    if (!contents || contents->size() != seen.size) return Taken::Changed;
    // The min keeps the unsigned budget from wrapping below zero when the first file exceeds it.
    bytesLeft -= std::min(bytesLeft, contents->size());
    try {
        const auto j = nlohmann::ordered_json::parse(*contents);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // A "token" key decides the kind: such a file is a token even if it holds message fields
        // as well.
        const bool isToken = j.contains("token");
        const std::string token = isToken ? text(j, "token") : std::string();
        const PushMessage message = isToken ? PushMessage{} : parseMessage(j);
        std::error_code ec;
        // Removed only after parsing, so a malformed file is still there to be set aside, yet
        // before delivery, so that it is not left to be read again if the program ends inside the
        // handler.
        std::filesystem::remove(path, ec);
        if (isToken) {
            deliverToken(token);
        } else {
            deliverMessage(message);
        }
        return Taken::Delivered;
    } catch (const std::exception& e) {
        refuseInboxFile(path, name, e.what());
        return Taken::Refused;
    }
}

void LocalPushService::refuseInboxFile(const std::string& path, const std::string& name, const std::string& why) {
    Log::errorf("Push inbox file {} refused: {}", OutsideText::escaped(name), OutsideText::escaped(why));
    std::error_code ec;
    std::filesystem::rename(path, path + RefusedSuffix, ec); // the file itself, never a copy
    if (ec) {
        Log::errorf("Push inbox file {} cannot be set aside: {}", OutsideText::escaped(name), ec.message());
        // A file that cannot be renamed is deleted instead, or each later poll would refuse it
        // again.
        std::filesystem::remove(path, ec);
    }
}

// Follows the same path as deliverToken: wait without a handler, otherwise record and call through
// a copy. Only the "from" field is recorded, not the content.
void LocalPushService::deliverMessage(const PushMessage& message, const std::string& sender) {
    if (!messageHandler_) {
        waitingMessages_.emplace_back(sender, message);
        return;
    }
    record("message", {{"from", message.from}});
    const MessageHandler handler = messageHandler_;
    handler(sender, message);
}

} // namespace platform
