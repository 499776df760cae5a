/*
 * Saves whole files so that an interrupted save leaves the old one in place, and reads whole files
 * under a size limit. A save keeps a fixed order of temporary file, permissions, contents, fsync,
 * close, rename and folder sync, and a failed step stops those after it. Failures travel through
 * errno, so its text must be taken before another call can change it. Reads check type and size
 * twice, by path before opening and by descriptor afterwards. Two process-wide hooks let tests
 * step into a save.
 */
#include "platform/store/AtomicFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <cstdio>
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
        // write(2) may take only part of the data: if it takes 4096 of 10000 bytes, the next round
        // starts at byte 4096 with 5904 left. A signal before anything was written (EINTR) just
        // repeats the call.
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

// The folder part that can be opened for syncing or listing: "a.json" gives ".", "/a.json" gives
// "/", and "/d/a.json" gives "/d".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::function<int(int)>& folderSyncOverride() {
    static std::function<int(int)> sync;
    return sync;
}

// Results of a folder sync that only say the file system does not sync folders.
bool syncNotSupported(int error) { return error == EINVAL || error == EROFS || error == ENOTSUP || error == EOPNOTSUPP; }

// Makes the rename itself durable. A folder that cannot be opened or does not support syncing is
// accepted; any other failure (an I/O error) is reported.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    int result = 0;
    do {
        result = folderSyncOverride() ? folderSyncOverride()(fd) : ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // Kept because close may change errno, and the caller logs the cause of the failed sync from
    // it.
    const int error = errno;
    ::close(fd);
    if (result == 0 || syncNotSupported(error)) return true;
    errno = error;
    return false;
}

// rename(2) that never replaces what is at `to` (EEXIST then), also on file systems without
// RENAME_NOREPLACE.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean that the flag or the call itself is not supported; any other,
    // EEXIST included, is the real answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat st {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
    // name.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

std::string tooLarge(size_t maxSize) { return "larger than the limit of " + std::to_string(maxSize) + " bytes"; }

// Why a file of this kind and size is not read; empty when it is.
std::string refusal(const struct stat& st, size_t maxSize) {
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (static_cast<uint64_t>(st.st_size) > maxSize) return tooLarge(maxSize);
    return {};
}

AtomicFile::ReadResult readOpened(int fd, size_t maxSize) {
    using Status = AtomicFile::ReadStatus;
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read.
    // The caller keeps the descriptor and closes it.
    if (::fstat(fd, &st) != 0) return {Status::Unreadable, {}, errnoText()};
    if (std::string why = refusal(st, maxSize); !why.empty()) return {Status::Refused, {}, why};
    std::string contents;
    contents.reserve(static_cast<size_t>(st.st_size));
    char chunk[16384];
    for (;;) { // to the end, which may lie beyond the size it had (a file that grows meanwhile)
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return {Status::Unreadable, {}, errnoText()};
        }
        // Checked before appending, so the contents never pass maxSize even when the file grows
        // after the size check.
        if (contents.size() + static_cast<size_t>(n) > maxSize) return {Status::Refused, {}, tooLarge(maxSize)};
        contents.append(chunk, static_cast<size_t>(n));
    }
    return {Status::Read, std::move(contents), {}};
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void AtomicFile::setInterruptHookForTests(std::function<void()> hook) { interruptHook() = std::move(hook); }

void AtomicFile::setFolderSyncForTests(std::function<int(int fd)> sync) { folderSyncOverride() = std::move(sync); }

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
    // Builds the path one level at a time: "/a//b" makes "/a" and then "/a/b", the empty part
    // being skipped. A level that exists already is accepted.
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
    // EEXIST above is also what a plain file of that name gives, so the finished path is checked
    // to be a folder. stat follows links, so a link to a folder will do.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log::errorf("Cannot use {} as a folder", path);
        return false;
    }
    return true;
}

bool AtomicFile::write(const std::string& path, const std::string& contents, mode_t mode) {
    // mkostemp replaces the six X in this string itself, so temp holds the real name for the
    // rename and the clean-up. The file must be in the target's folder, since rename cannot cross
    // file systems.
    std::string temp = path + TemporaryMark + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::errorf("Cannot write {}: {}", temp, errnoText());
        return false;
    }
    // mkostemp creates the file for its owner only, and fchmod is not narrowed by the umask. From
    // here on the first failure skips the remaining steps, which keeps its errno for the log.
    bool ok = ::fchmod(fd, mode) == 0;
    // The two parts exist for the hook between them: 5 bytes are written as 2 and then 3.
    const size_t half = contents.size() / 2;
    ok = ok && writeAll(fd, contents.data(), half);
    if (ok && interruptHook()) interruptHook()();
    ok = ok && writeAll(fd, contents.data() + half, contents.size() - half);
    // The contents must be on disk before the rename; otherwise a power loss could leave the new
    // name on an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    // Taken before close can overwrite errno. It stays empty when close is the first step to fail,
    // and the log then uses the errno of close.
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
    if (!syncFolder(folderOf(path))) {
        Log::errorf("Cannot make the new {} durable: {}", path, errnoText());
        return false;
    }
    return true;
}

void AtomicFile::removeStaleTemporaries(const std::string& path) {
    if (path.empty() || path.back() == '/') return;
    const std::string stem = fileNameOf(path) + TemporaryMark;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty listing instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        // <name>.tmp.XXXXXX, and the fixed <name>.tmp of earlier builds.
        if (name.compare(0, stem.size(), stem) != 0) continue;
        // For "a.json" the stem is "a.json.tmp": "a.json.tmp.x1Y2z3" is removed, while
        // "a.json.tmpl" belongs to something else and stays.
        if (name.size() != stem.size() && name[stem.size()] != '.') continue;
        if (::unlink(entry.path().c_str()) == 0) {
            Log::infof("Removed the leftover of an interrupted save: {}", entry.path().string());
        }
    }
}

bool AtomicFile::moveAside(const std::string& path) {
    // Tries ".damaged", then ".damaged.1" up to ".damaged.99", and moves on only when a name is
    // taken.
    for (int copy = 0; copy < MaxDamagedCopies; ++copy) {
        const std::string aside = path + DamagedSuffix + (copy == 0 ? std::string() : "." + std::to_string(copy));
        if (renameNoReplace(path, aside) == 0) {
            Log::warningf("The damaged {} was kept as {}", path, aside);
            return true;
        }
        if (errno == ENOENT) return true;
        if (errno != EEXIST) {
            Log::errorf("Cannot keep the damaged {} as {}: {}", path, aside, errnoText());
            return false;
        }
    }
    Log::errorf("Cannot keep the damaged {}: the {} names for its copy are taken", path, MaxDamagedCopies);
    return false;
}

AtomicFile::ReadResult AtomicFile::readFile(const std::string& path, size_t maxSize) {
    // A FIFO or a device is never opened: opening or reading it may block, or never end.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // The default result has the status Missing. A link whose target does not exist ends here
        // too.
        if (errno == ENOENT) return {};
        return {ReadStatus::Unreadable, {}, errnoText()};
    }
    if (std::string why = refusal(st, maxSize); !why.empty()) return {ReadStatus::Refused, {}, why};
    // Non-blocking, should the path have been replaced by a FIFO since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // The file may have been removed since the stat above, which is still just a missing file.
        if (errno == ENOENT) return {};
        return {ReadStatus::Unreadable, {}, errnoText()};
    }
    ReadResult result = readOpened(fd, maxSize);
    ::close(fd);
    return result;
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
    ReadResult file = readFile(path);
    if (file.status == ReadStatus::Read) return std::move(file.contents);
    if (file.status != ReadStatus::Missing) Log::errorf("Cannot read {}: {}", path, file.cause);
    return std::nullopt;
}

} // namespace platform
