#include "platform/store/AtomicFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

std::function<void()>& interruptHook() {
    static std::function<void()> hook;
    return hook;
}

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here is harmless for consistency, so it is ignored.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void AtomicFile::setInterruptHookForTests(std::function<void()> hook) { interruptHook() = std::move(hook); }

std::string AtomicFile::join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool AtomicFile::makeFolders(const std::string& path, mode_t mode) {
    if (path.empty()) return false;
    std::string partial;
    std::stringstream parts(path);
    std::string part;
    if (path.front() == '/') partial = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        partial += part;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            Log::errorf("Cannot create the folder {}: {}", partial, errnoText());
            return false;
        }
        partial += "/";
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log::errorf("Cannot use {} as a folder", path);
        return false;
    }
    return true;
}

bool AtomicFile::write(const std::string& path, const std::string& contents, mode_t mode) {
    const std::string temp = path + ".tmp";
    // A leftover temporary file from an interrupted save is simply replaced.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        Log::errorf("Cannot write {}: {}", temp, errnoText());
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    const size_t half = contents.size() / 2;
    ok = ok && writeAll(fd, contents.data(), half);
    if (ok && interruptHook()) interruptHook()();
    ok = ok && writeAll(fd, contents.data() + half, contents.size() - half);
    ok = ok && ::fsync(fd) == 0;
    const std::string cause = ok ? std::string() : errnoText();
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::errorf("Cannot write {}: {}", temp, cause.empty() ? errnoText() : cause);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::errorf("Cannot replace {}: {}", path, errnoText());
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno != ENOENT) Log::errorf("Cannot read {}: {}", path, errnoText());
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::errorf("Cannot read {}", path);
        return std::nullopt;
    }
    return buffer.str();
}

} // namespace platform
