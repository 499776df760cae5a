#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

// The persistent key-value preference store: 32-bit integers and strings by key, kept as one JSON
// file in the data folder. Changes stay in memory until `flush`, which writes the whole file
// atomically. A missing file is an empty store. A torn one, or one that is not a store file at all
// (not a regular file, or larger than AtomicFile::MaxReadSize), is logged and read as empty, and the
// first write after it keeps it aside as preferences.json.damaged (or .damaged.N). A file that exists
// but cannot be read (permissions, a symlink loop, an I/O error) may be whole: the store reads as
// empty and never writes over it, every flush failing with an error. Text that is not UTF-8 is
// refused (logged, the previous value kept), and so is a change that would make the file larger than
// the store reads back (AtomicFile::MaxReadSize): the store never writes a file that its next start
// would take as damaged. Used from the main thread only.
class PreferenceStore {
public:
    static constexpr const char* FileName = "preferences.json";

    // A store that lives only in memory (nothing is ever written).
    PreferenceStore();
    // The store of a data folder; the folder is created on the first flush.
    explicit PreferenceStore(std::string folder);
    // Writes pending changes, as the engine does when the application quits.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The value under `key`, or `defaultValue` when the key is missing or holds the other kind.
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int32_t value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Writes the file when something changed since the last write. False when the write failed
    // (the changes then stay pending and the previous file stays whole).
    bool flush();
    bool hasPendingChanges() const { return dirty_; }

    const std::string& folder() const { return folder_; }
    // Empty for a store in memory.
    std::string filePath() const;

    // The store the game uses (the preference store of the run). Until one is installed this is a
    // store in memory, with a warning on first use.
    static PreferenceStore& current();
    static void setCurrent(std::shared_ptr<PreferenceStore> store);

private:
    using Value = std::variant<int32_t, std::string>;

    void load();
    // False (logged) when putting `value` under `key` would grow the file past what the store reads.
    bool fits(const std::string& key, const Value& value);
    // The most bytes that the entry takes in the file.
    static std::size_t entryBytes(const std::string& key, const Value& value);

    std::string folder_;
    std::map<std::string, Value> entries_;
    // The most bytes that the entries take in the file, as `flush` writes it.
    std::size_t fileBytes_ = 0;
    bool dirty_ = false;
    bool damaged_ = false;
    bool unreadable_ = false;
};

} // namespace platform
