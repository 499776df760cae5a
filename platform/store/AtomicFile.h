#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file of its own
// beside the target (<path>.tmp.XXXXXX, unique per write), is flushed to disk and then renamed over
// the target, so a reader sees either the old file or a whole new one, never a mix, even when two
// writers save the same file at once.
class AtomicFile {
public:
    static constexpr const char* TemporaryMark = ".tmp";
    static constexpr const char* DamagedSuffix = ".damaged";
    // The largest file `read` takes. The store files hold a few kilobytes; parsing a hostile file
    // of this size (deeply nested JSON) still costs well under a second and some 160 MB at most.
    static constexpr size_t MaxReadSize = 2 * 1024 * 1024;
    // How many damaged copies of one file are kept beside it.
    static constexpr int MaxDamagedCopies = 100;

    // Writes `contents` to `path` with the given permission bits (applied whatever the umask is).
    // On failure returns false, logs the cause and leaves any previous file untouched. A folder
    // that cannot make the rename durable (an I/O error on its sync) is a failure too, though
    // the new file is then already in place.
    static bool write(const std::string& path, const std::string& contents, mode_t mode = 0644);
    // Removes temporary files that interrupted writes of `path` left beside it. A write of the
    // same file that is running at that moment in another process then fails (and says so).
    static void removeStaleTemporaries(const std::string& path);
    // Renames `path` to <path>.damaged, or <path>.damaged.N when that name is taken (older copies
    // are kept), so that the next write does not destroy what it held. True when done or when there
    // is no such file.
    static bool moveAside(const std::string& path);

    enum class ReadStatus {
        Read,
        Missing,
        Unreadable, // it exists, but opening or reading it failed (permissions, a symlink loop, I/O)
        Refused,    // not a regular file (a device, a FIFO, a folder) or over `maxSize`: never read whole
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string contents; // when Read
        std::string cause;    // why it is Unreadable or Refused
    };
    // The whole file, when it is a regular file of at most `maxSize` bytes. Logs nothing.
    static ReadResult readFile(const std::string& path, size_t maxSize = MaxReadSize);
    // The whole file as `readFile` takes it; nothing when it is missing (not logged) or cannot be
    // taken (logged with the cause).
    static std::optional<std::string> read(const std::string& path);
    // Creates the folder and its parents when missing (new folders get `mode`); false on failure.
    static bool makeFolders(const std::string& path, mode_t mode = 0700);
    // Joins a folder and a file name with one separator.
    static std::string join(const std::string& folder, const std::string& name);

    // Tests only: called once per write after the first half of the temporary file is written,
    // so a test can end the process in the middle of a save.
    static void setInterruptHookForTests(std::function<void()> hook);
    // Tests only: replaces fsync(2) of the target's folder after the rename; empty restores it.
    static void setFolderSyncForTests(std::function<int(int fd)> sync);
};

} // namespace platform
