/*
 * Keeps text under a key in one of two places: sealed by Encryption in the current preference
 * store, or plain in a per-client file. The header's templates turn values into JSON text through
 * dump before a save and parse what the load methods return. A missing entry and one that cannot
 * be unsealed both come back as nothing, so callers see no difference between them.
 */
#include "data/DataPersistanceUtility.h"

#include "data/Encryption.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"

using platform::AtomicFile;
using platform::PreferenceStore;

std::string DataPersistanceUtility::dump(const nlohmann::ordered_json& j) {
    // Writes compact JSON and swaps invalid UTF-8 for the replacement character; the default
    // handler would throw on it.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DataPersistanceUtility::saveText(const std::string& json, const std::string& key) {
    auto& store = PreferenceStore::current();
    store.setString(key, Encryption::Encrypt(json));
    store.flush();
}

std::optional<std::string> DataPersistanceUtility::loadText(const std::string& key) {
    auto& store = PreferenceStore::current();
    if (!store.hasKey(key)) return std::nullopt;
    return Encryption::Decrypt(store.getString(key));
}

std::string DataPersistanceUtility::getDataFromPlayerPrefs(const std::string& fileName) {
    return loadText(fileName).value_or(std::string());
}

std::string DataPersistanceUtility::separateClientsFolder() {
    const std::string& folder = PreferenceStore::current().folder();
    // The empty result is the signal for "no folder", which both per-client methods test before
    // touching the disk.
    return folder.empty() ? std::string() : AtomicFile::join(folder, SeparateClientsFolderName);
}

namespace {

// Keys are plain names; one that would leave the folder gets no file.
bool usableFileName(const std::string& key) {
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string::npos;
}

} // namespace

void DataPersistanceUtility::saveSeparateClientText(const std::string& json, const std::string& key) {
    const std::string folder = separateClientsFolder();
    if (folder.empty() || !usableFileName(key)) {
        platform::Log::errorf("No per-client file can be written for the key {}", key);
        return;
    }
    // The folder must exist before the write, and mode 0600 limits the unsealed text to the file's
    // owner.
    if (AtomicFile::makeFolders(folder)) AtomicFile::write(AtomicFile::join(folder, key), json, 0600);
}

std::optional<std::string> DataPersistanceUtility::loadSeparateClientText(const std::string& key) {
    const std::string folder = separateClientsFolder();
    if (folder.empty() || !usableFileName(key)) return std::nullopt;
    return AtomicFile::read(AtomicFile::join(folder, key));
}
