/*
 * Keeps named secrets in a map and writes the whole map to a JSON file on each change. Loading
 * happens once, in the constructor, and sets damaged_ or unreadable_ when the file cannot be used;
 * save later reads these flags to move the file aside or to refuse. store and remove change the
 * map first, then save, and put the old entry back if that fails. Without a folder the same path
 * runs, but save succeeds without touching the disk.
 */
#include "platform/store/CredentialStore.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Utf8.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr mode_t OwnerOnly = 0600;

std::shared_ptr<CredentialStore>& installed() {
    static std::shared_ptr<CredentialStore> store;
    return store;
}

} // namespace

CredentialStore::CredentialStore() = default;

CredentialStore::CredentialStore(std::string folder) : folder_(std::move(folder)) {
    // Runs before load so that leftovers are gone even if nothing is saved later. An empty folder
    // gives an empty path, which is passed over here and read as a missing file.
    AtomicFile::removeStaleTemporaries(filePath());
    load();
}

std::string CredentialStore::filePath() const {
    return folder_.empty() ? std::string() : AtomicFile::join(folder_, FileName);
}

void CredentialStore::load() {
    const auto file = AtomicFile::readFile(filePath());
    switch (file.status) {
    case AtomicFile::ReadStatus::Missing:
        return;
    case AtomicFile::ReadStatus::Unreadable:
        Log::errorf("The credential store {} cannot be read and is read as empty; it is never written over: {}",
                    filePath(), file.cause);
        unreadable_ = true;
        return;
    case AtomicFile::ReadStatus::Refused:
        Log::errorf("The credential store {} is damaged and is read as empty: {}", filePath(), file.cause);
        damaged_ = true;
        return;
    case AtomicFile::ReadStatus::Read:
        break;
    }
    // Parse errors carry no part of the file's text into the log.
    const auto root = nlohmann::json::parse(file.contents, nullptr, false);
    // Parsing without exceptions turns broken text into a discarded value, which is not an object,
    // so this one check covers both bad JSON and JSON of another shape.
    if (!root.is_object()) {
        Log::errorf("The credential store {} is damaged and is read as empty", filePath());
        damaged_ = true;
        return;
    }
    for (const auto& [name, value] : root.items()) {
        // Values that are not strings are dropped without a message, and the next save writes the
        // file without them.
        if (value.is_string()) entries_[name] = value.get<std::string>();
    }
}

bool CredentialStore::save() {
    if (folder_.empty()) return true;
    if (unreadable_) {
        Log::errorf("The credential store {} is not written: the file there could not be read", filePath());
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [name, value] : entries_) root[name] = value;
    if (!AtomicFile::makeFolders(folder_)) return false;
    // A damaged file may still hold the saved password: it is kept aside, not overwritten.
    if (damaged_ && !AtomicFile::moveAside(filePath())) return false;
    // Cleared once the damaged file is out of the way; if it stayed set, each later save would
    // move the good file aside as well.
    damaged_ = false;
    return AtomicFile::write(filePath(), root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                             OwnerOnly);
}

bool CredentialStore::store(const std::string& name, const std::string& value) {
    if (!Utf8::isValid(name) || !Utf8::isValid(value)) {
        Log::error("A credential that is not UTF-8 text is not stored");
        return false;
    }
    // A copy taken before the change; an empty one tells restore that the name was new and has to
    // be erased again.
    const auto previous = read(name);
    entries_[name] = value;
    if (save()) return true;
    restore(name, previous);
    return false;
}

std::optional<std::string> CredentialStore::read(const std::string& name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::remove(const std::string& name) {
    const auto previous = read(name);
    // Nothing to remove counts as success and writes nothing, even when the file is unreadable.
    if (!previous) return true;
    entries_.erase(name);
    if (save()) return true;
    restore(name, previous);
    return false;
}

void CredentialStore::restore(const std::string& name, const std::optional<std::string>& previous) {
    if (previous) entries_[name] = *previous;
    else entries_.erase(name);
}

CredentialStore& CredentialStore::current() {
    auto& store = installed();
    if (!store) {
        Log::warning("No credential store is set up: credentials are kept in memory only");
        // The store made here is installed, so later calls share its entries and the warning is
        // not repeated.
        store = std::make_shared<CredentialStore>();
    }
    return *store;
}

// The former store is released here; a reference from current() outlives this call only if someone
// else still owns that store.
void CredentialStore::setCurrent(std::shared_ptr<CredentialStore> store) { installed() = std::move(store); }

} // namespace platform
