/*
 * Holds string and int32 preferences in memory and writes them to one JSON file when flushed. The
 * constructor loads the file, setters and deleteKey change the map and set dirty_, and flush or
 * the destructor saves what is dirty. fileBytes_ follows the written size of the entries, so a
 * change that would make the file too large to read back is refused at once. The flags set by load
 * decide whether flush moves the old file aside or refuses to write.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Utf8.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace platform {

namespace {

std::shared_ptr<PreferenceStore>& installed() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

// A whole number that fits an int32; unsigned numbers are read as such (not wrapped to negative).
std::optional<int32_t> asInt32(const nlohmann::json& value) {
    // Must come first, because is_number_integer is also true for unsigned numbers. The parser
    // stores 3000000000 as unsigned, which is over 2147483647 and gives nothing, while -5 takes
    // the signed branch. A number with a fraction, even 1.0, matches neither.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    return std::nullopt;
}

// The store file's object; nothing (with an error) when the file is damaged. A JSON error's own text
// quotes the file, which holds sealed values and the install id: only its id and place are logged.
std::optional<nlohmann::json> parseStoreFile(const std::string& text, const std::string& path) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::errorf("The preference store {} is damaged and is read as empty: JSON error {} at byte {}", path, e.id,
                    e.byte);
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Comes after the parse_error case, which derives from this type and alone has a byte
        // position.
        Log::errorf("The preference store {} is damaged and is read as empty: JSON error {}", path, e.id);
        return std::nullopt;
    }
    if (!root.is_object()) {
        Log::errorf("The preference store {} is damaged and is read as empty: not a JSON object", path);
        return std::nullopt;
    }
    return root;
}

// False (with an error that does not show the value) for text the file cannot hold.
bool storable(const std::string& key, const std::string* value) {
    // The key is checked first because the message below prints it. setInt passes no value, as a
    // number has no text to check.
    if (!Utf8::isValid(key)) {
        Log::error("A preference whose key is not UTF-8 text is not stored");
        return false;
    }
    if (value && !Utf8::isValid(*value)) {
        Log::errorf("The preference {} is not stored: its value is not UTF-8 text", key);
        return false;
    }
    return true;
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string folder) : folder_(std::move(folder)) {
    AtomicFile::removeStaleTemporaries(filePath());
    load();
}

PreferenceStore::~PreferenceStore() {
    // The last chance to save; a failure here is only logged, so callers who need the result must
    // call flush themselves.
    if (dirty_) flush();
}

std::string PreferenceStore::filePath() const {
    return folder_.empty() ? std::string() : AtomicFile::join(folder_, FileName);
}

void PreferenceStore::load() {
    const std::string path = filePath();
    const auto file = AtomicFile::readFile(path);
    switch (file.status) {
    case AtomicFile::ReadStatus::Missing:
        return;
    case AtomicFile::ReadStatus::Unreadable:
        Log::errorf("The preference store {} cannot be read and is read as empty; it is never written over: {}", path,
                    file.cause);
        unreadable_ = true;
        return;
    case AtomicFile::ReadStatus::Refused:
        Log::errorf("The preference store {} is damaged and is read as empty: {}", path, file.cause);
        damaged_ = true;
        return;
    case AtomicFile::ReadStatus::Read:
        break;
    }
    const auto root = parseStoreFile(file.contents, path);
    if (!root) {
        damaged_ = true;
        return;
    }
    // A skipped entry never enters the map, so the next save drops it from the file. Loading alone
    // does not set dirty_, so the file stays as it is until something changes.
    for (const auto& [key, value] : root->items()) {
        if (value.is_string()) {
            entries_[key] = value.get<std::string>();
        } else if (const auto number = asInt32(value)) {
            entries_[key] = *number;
        } else {
            Log::warningf("The preference store {} holds an unusable entry that is skipped: {}", path, key);
        }
    }
    // Counted from the finished map, so the total covers just the entries that a save would write.
    for (const auto& [key, value] : entries_) fileBytes_ += entryBytes(key, value);
}

std::size_t PreferenceStore::entryBytes(const std::string& key, const Value& value) {
    // One line of the indented object: an indent, the key, ": ", the value, ",\n".
    constexpr std::size_t punctuation = 5;
    // Measured by dumping with the same error handling as flush, so quotes and escapes count: the
    // key a takes 3 bytes, and a line break within a string takes 2.
    const auto jsonBytes = [](const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    };
    return punctuation + jsonBytes(key) + std::visit([&](const auto& v) { return jsonBytes(v); }, value);
}

// On success this already books the new size, so the caller must store the value right after. On
// refusal both the size and the old entry stay as they were.
bool PreferenceStore::fits(const std::string& key, const Value& value) {
    // The object's braces and line breaks around the entries.
    constexpr std::size_t frame = 4;
    const auto it = entries_.find(key);
    // The old value's bytes are taken off first, so replacing a 100-byte entry with one of 120
    // adds only 20.
    const std::size_t replaced = it == entries_.end() ? 0 : entryBytes(key, it->second);
    // The sum is slightly high, never low: for the key a with the value 7 it is 5 + 3 + 1 + 4 =
    // 13, while the file has 11 bytes, since the last entry has no comma and its line break is
    // counted in the frame too.
    const std::size_t total = fileBytes_ - replaced + entryBytes(key, value) + frame;
    if (total <= AtomicFile::MaxReadSize) {
        fileBytes_ = total - frame;
        return true;
    }
    Log::errorf("The preference {} is not stored: the store file would grow to {} bytes, over its limit of {}", key,
                total, AtomicFile::MaxReadSize);
    return false;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // A key that holds a number gives the default; nothing is converted between the two types.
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
    if (!storable(key, &value) || !fits(key, value)) return;
    // Replaces the value whatever its type was, so a key can change from number to text.
    entries_[key] = value;
    dirty_ = true;
}

void PreferenceStore::setInt(const std::string& key, int32_t value) {
    if (!storable(key, nullptr) || !fits(key, value)) return;
    entries_[key] = value;
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const { return entries_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // Must come before the erase, which destroys the value being measured.
    fileBytes_ -= entryBytes(key, it->second);
    entries_.erase(it);
    dirty_ = true;
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (folder_.empty()) {
        // Without a folder there is nothing to write, so the changes count as saved.
        dirty_ = false;
        return true;
    }
    if (unreadable_) {
        Log::errorf("The preference store {} is not written: the file there could not be read", filePath());
        // dirty_ stays set here and on the other failures below, so the changes remain in memory
        // and the next flush or the destructor tries again.
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : entries_) {
        // The visit assigns the stored type itself, so numbers are written as JSON numbers and
        // load finds them as such.
        std::visit([&root, &entry](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    if (!AtomicFile::makeFolders(folder_)) return false;
    // What a damaged file held (the install id among it) is kept aside, not overwritten.
    const std::string text = root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > AtomicFile::MaxReadSize) { // never reached while every change is checked
        Log::errorf("The preference store {} is not written: {} bytes are over its limit", filePath(), text.size());
        return false;
    }
    // Placed after the size check and the making of the folder, so a save refused there leaves the
    // damaged file under its own name. The flag is then cleared so that later saves do not move
    // good files aside.
    if (damaged_ && !AtomicFile::moveAside(filePath())) return false;
    damaged_ = false;
    if (!AtomicFile::write(filePath(), text, 0600)) return false;
    dirty_ = false;
    return true;
}

PreferenceStore& PreferenceStore::current() {
    auto& store = installed();
    if (!store) {
        Log::warning("No preference store is set up: preferences are kept in memory only");
        // Installed as the shared store, so values set through one call of current() are seen by
        // the next.
        store = std::make_shared<PreferenceStore>();
    }
    return *store;
}

void PreferenceStore::setCurrent(std::shared_ptr<PreferenceStore> store) { installed() = std::move(store); }

} // namespace platform
