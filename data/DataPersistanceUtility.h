#pragma once

#include "data/SealedJson.h"

#include <optional>
#include <string>

// Typed sealed values in the preference store. A save writes the value's JSON text sealed (see
// Encryption) and flushes the store at once; a load gives the type's default (0, false, empty,
// nothing) when the key is absent or the value cannot be unsealed or parsed as the type, and then
// leaves the stored entry as it is.
//
// The per-client files of a development run keep a value's plain JSON text in
// <data folder>/SeparateClientsData/<key>, so several clients on one machine keep separate accounts.
class DataPersistanceUtility {
public:
    static constexpr const char* SeparateClientsFolderName = "SeparateClientsData";

    template <class T>
    static void saveDataToPlayerPrefs(const T& objectToSave, const std::string& fileName) {
        saveText(dump(SealedJson<T>::write(objectToSave)), fileName);
    }

    template <class T>
    static T loadDataFromPlayerPrefs(const std::string& fileName) {
        return parseOrDefault<T>(loadText(fileName));
    }

    // The unsealed JSON text itself; empty when the key is absent or cannot be unsealed.
    static std::string getDataFromPlayerPrefs(const std::string& fileName);

    template <class T>
    static void saveDataForSeparateClients(const T& objectToSave, const std::string& fileName) {
        saveSeparateClientText(dump(SealedJson<T>::write(objectToSave)), fileName);
    }

    template <class T>
    static T loadDataForSeparateClients(const std::string& fileName) {
        return parseOrDefault<T>(loadSeparateClientText(fileName));
    }

    // <data folder of the current preference store>/SeparateClientsData; empty for a store in memory.
    static std::string separateClientsFolder();

private:
    static std::string dump(const nlohmann::ordered_json& j);
    static void saveText(const std::string& json, const std::string& key);
    static std::optional<std::string> loadText(const std::string& key);
    static void saveSeparateClientText(const std::string& json, const std::string& key);
    static std::optional<std::string> loadSeparateClientText(const std::string& key);

    template <class T>
    static T parseOrDefault(const std::optional<std::string>& text) {
        if (!text) return T{};
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) return T{};
        try {
            return SealedJson<T>::read(j);
        } catch (const std::exception&) {
            return T{};
        }
    }
};
