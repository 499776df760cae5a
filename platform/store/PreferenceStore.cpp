#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace platform {

namespace {

std::shared_ptr<PreferenceStore>& installed() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string folder) : folder_(std::move(folder)) { load(); }

PreferenceStore::~PreferenceStore() {
    if (dirty_) flush();
}

std::string PreferenceStore::filePath() const {
    return folder_.empty() ? std::string() : AtomicFile::join(folder_, FileName);
}

void PreferenceStore::load() {
    const std::string path = filePath();
    const auto text = AtomicFile::read(path);
    if (!text) return;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::errorf("The preference store {} is damaged and is read as empty: {}", path, e.what());
        return;
    }
    if (!root.is_object()) {
        Log::errorf("The preference store {} is damaged and is read as empty: not a JSON object", path);
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            entries_[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            entries_[key] = static_cast<int32_t>(value.get<int64_t>());
        } else {
            Log::warningf("The preference store {} holds an unusable entry that is skipped: {}", path, key);
        }
    }
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

int32_t PreferenceStore::getInt(const std::string& key, int32_t defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    dirty_ = true;
}

void PreferenceStore::setInt(const std::string& key, int32_t value) {
    entries_[key] = value;
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const { return entries_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
    if (entries_.erase(key) != 0) dirty_ = true;
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (folder_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : entries_) {
        std::visit([&root, &entry](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    if (!AtomicFile::makeFolders(folder_)) return false;
    if (!AtomicFile::write(filePath(), root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), 0600)) return false;
    dirty_ = false;
    return true;
}

PreferenceStore& PreferenceStore::current() {
    auto& store = installed();
    if (!store) {
        Log::warning("No preference store is set up: preferences are kept in memory only");
        store = std::make_shared<PreferenceStore>();
    }
    return *store;
}

void PreferenceStore::setCurrent(std::shared_ptr<PreferenceStore> store) { installed() = std::move(store); }

} // namespace platform
