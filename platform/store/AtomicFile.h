#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
// target, is flushed to disk and then renamed over the target, so a reader sees either the old
// file or the new one, never a mix.
class AtomicFile {
public:
    // Writes `contents` to `path` with the given permission bits (applied whatever the umask is).
    // On failure returns false, logs the cause and leaves any previous file untouched.
    static bool write(const std::string& path, const std::string& contents, mode_t mode = 0644);
    // The whole file; nothing when it is missing or cannot be read (a missing file is not logged).
    static std::optional<std::string> read(const std::string& path);
    // Creates the folder and its parents when missing (new folders get `mode`); false on failure.
    static bool makeFolders(const std::string& path, mode_t mode = 0700);
    // Joins a folder and a file name with one separator.
    static std::string join(const std::string& folder, const std::string& name);

    // Tests only: called once per write after the first half of the temporary file is written,
    // so a test can end the process in the middle of a save.
    static void setInterruptHookForTests(std::function<void()> hook);
};

} // namespace platform
