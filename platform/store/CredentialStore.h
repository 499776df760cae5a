#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Protected storage for account secrets: named strings in their own file of the data folder,
// readable and writable by the owner only (0600). Every change is written at once (atomically).
// A damaged file (torn, not a regular file, or too large) reads as empty and is kept aside as
// credentials.json.damaged (or .damaged.N) by the first write after. A file that exists but cannot
// be read reads as empty and is never written over: every change then fails. Values are never
// logged.
class CredentialStore {
public:
    static constexpr const char* FileName = "credentials.json";

    // Secrets kept in memory only (tests, or a run without a data folder).
    CredentialStore();
    explicit CredentialStore(std::string folder);

    // Stores `value` under `name`; false when the file could not be written or the text is not
    // UTF-8 (the previous value is then kept).
    bool store(const std::string& name, const std::string& value);
    // The value under `name`; nothing when missing.
    std::optional<std::string> read(const std::string& name) const;
    // Removes the entry; false when the file could not be written (the entry is then kept).
    bool remove(const std::string& name);

    std::string filePath() const;

    // The credential store of the run; a store in memory until one is installed.
    static CredentialStore& current();
    static void setCurrent(std::shared_ptr<CredentialStore> store);

private:
    void load();
    bool save();
    // Puts back what a failed change replaced.
    void restore(const std::string& name, const std::optional<std::string>& previous);

    std::string folder_;
    std::map<std::string, std::string> entries_;
    bool damaged_ = false;
    bool unreadable_ = false;
};

} // namespace platform
