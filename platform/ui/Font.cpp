/*
 * Resolves a font name to a file through a list read on first use, then opens that file at the
 * asked pixel size and caches the result. Lookups that fail return null or an empty string, and
 * the set of reported names and paths keeps the log from repeating them on later calls.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>

namespace platform {

namespace {

struct Fonts {
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::map<std::string, std::string, std::less<>> files;
    std::set<std::string, std::less<>> reported;
    std::string defaultName;
    bool listRead = false;

    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    ~Fonts() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

void readList(Fonts& f) {
    if (f.listRead) return;
    // Set before loading, so a missing or broken list is not read again on each lookup.
    f.listRead = true;
    const auto list = Resources::loadJson("Fonts/fonts");
    if (!list) return;
    try {
        f.defaultName = list->value("default", "");
        for (const auto& [name, candidates] : (*list)["fonts"].items()) {
            for (const auto& c : candidates) {
                const std::string path = c.get<std::string>();
                std::error_code ec;
                std::string resolved;
                if (!path.empty() && path.front() == '/') {
                    if (std::filesystem::is_regular_file(path, ec)) resolved = path;
                } else if (auto asset = Resources::filePath(path)) {
                    resolved = *asset;
                }
                // The first candidate that exists wins; a name with none gets no entry. If a later
                // entry throws, the names resolved so far stay usable.
                if (!resolved.empty()) {
                    f.files[name] = resolved;
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        Log::errorf("Font: bad font list: {}", e.what());
    }
}

} // namespace

std::string Font::file(std::string_view name) {
    Fonts& f = fonts();
    readList(f);
    const std::string key(name.empty() ? std::string_view(f.defaultName) : name);
    auto it = f.files.find(key);
    return it == f.files.end() ? std::string() : it->second;
}

TTF_Font* Font::get(std::string_view name, int pixelSize) {
    Fonts& f = fonts();
    const std::string path = file(name);
    if (path.empty()) {
        if (f.reported.insert(std::string(name)).second) Log::errorf("Font: no font '{}' (see Fonts/fonts.json)", name);
        return nullptr;
    }
    if (pixelSize < 1) pixelSize = 1;
    // Keyed by file, not name, so two names that resolve to the same file share one open font per
    // size.
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::errorf("Font: cannot start SDL_ttf: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Only the message is held back: a failed open is not cached, so the next call tries the
        // file again.
        if (f.reported.insert(path).second) Log::errorf("Font: cannot open {}: {}", path, TTF_GetError());
        return nullptr;
    }
    f.open[key] = font;
    return font;
}

} // namespace platform
