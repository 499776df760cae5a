#pragma once

#include "TempFolder.h"

#include "platform/store/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Things at a store's path that are not a store file the store can read.
struct UnusableFile {
    const char* what;
    // Makes it at `path`; false when it cannot be made here (no permission test runs as root).
    std::function<bool(const std::string& path)> make;
    const char* cause; // part of the error line
    // Not a store file at all: read as empty and kept aside by the first write. Otherwise a read
    // error: the file may be whole, and nothing is ever written over it.
    bool keptAside;
};

inline std::vector<UnusableFile> unusableFiles() {
    namespace fs = std::filesystem;
    return {
        {"a symlink loop",
         [](const std::string& p) {
             fs::create_symlink(fs::path(p).filename(), p);
             return true;
         },
         "Too many levels of symbolic links", false},
        {"a file without read permission",
         [](const std::string& p) {
             if (::geteuid() == 0) return false;
             TempFolder::write(p, R"({"userName": "sealed", "password": "saved"})");
             fs::permissions(p, fs::perms::none);
             return true;
         },
         "Permission denied", false},
        {"a symlink to /dev/zero",
         [](const std::string& p) {
             fs::create_symlink("/dev/zero", p);
             return true;
         },
         "not a regular file", true},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "not a regular file", true},
        {"a folder",
         [](const std::string& p) { return fs::create_directories(p + "/inside"); },
         "not a regular file", true},
        {"a file over the size limit",
         [](const std::string& p) {
             TempFolder::write(p, std::string(platform::AtomicFile::MaxReadSize + 1, '['));
             return true;
         },
         "larger than", true},
    };
}

// Which file a path names (the link itself for a symlink); 0 when there is none.
inline ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Empties the folder, whatever it holds.
inline void emptyFolder(const TempFolder& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::error_code ignored;
        if (!entry.is_symlink())
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(entry.path());
    }
}
