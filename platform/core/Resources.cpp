/*
 * Resolves relative asset paths under one root folder, reads JSON from there and turns templates
 * into scene objects. Paths pass isSafePath before they are joined to the root, and parseFile does
 * the reading for both single and folder loads. The root and the builder table are process-wide
 * state. A template's builder has to be registered before instantiate, which loads the JSON, looks
 * up the builder by name, runs it on an inactive object and then moves that object to its final
 * parent.
 */
#include "platform/core/Resources.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#ifndef DUNEFORGE_ASSETS_DIR
#define DUNEFORGE_ASSETS_DIR "assets"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so setRoot works even from another file's static
// initializer.
std::string& rootFolder() {
    static std::string root = DUNEFORGE_ASSETS_DIR;
    return root;
}

// The transparent comparator lets string_view keys be looked up without building a string.
std::map<std::string, Resources::Builder, std::less<>>& builders() {
    static std::map<std::string, Resources::Builder, std::less<>> table;
    return table;
}

// A file that cannot be opened gives nullopt silently, leaving the report to the caller; a parse
// error is logged here.
std::optional<nlohmann::json> parseFile(const fs::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::errorf("Resources: asset '{}' is not valid JSON: {}", path, e.what());
        return std::nullopt;
    }
}

} // namespace

void Resources::setRoot(std::string folder) { rootFolder() = std::move(folder); }

const std::string& Resources::root() { return rootFolder(); }

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" start reaches 2, equal to the
    // size, and the empty last part is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path) {
    if (!isSafePath(path)) {
        Log::errorf("Resources: refused asset path '{}'", path);
        return std::nullopt;
    }
    auto data = parseFile(fs::path(root()) / (std::string(path) + ".json"), path);
    if (!data) Log::errorf("Resources: no asset '{}'", path);
    return data;
}

std::vector<std::pair<std::string, nlohmann::json>> Resources::loadAllJson(std::string_view folder) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    if (!isSafePath(folder)) {
        Log::errorf("Resources: refused asset folder '{}'", folder);
        return out;
    }
    // With the error code a missing folder yields an empty range, and so an empty result, instead
    // of an exception.
    std::error_code ec;
    const fs::path dir = fs::path(root()) / std::string(folder);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        if (auto data = parseFile(f, f.filename().string())) out.emplace_back(f.stem().string(), std::move(*data));
    return out;
}

// Unlike loadJson, expects the extension in the path and reports failure only by its result, with
// no log line.
std::optional<std::string> Resources::filePath(std::string_view path) {
    if (!isSafePath(path)) return std::nullopt;
    const fs::path p = fs::path(root()) / std::string(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    return p.string();
}

// A second registration under the same kind replaces the first.
void Resources::registerBuilder(std::string kind, Builder builder) { builders()[std::move(kind)] = std::move(builder); }

bool Resources::hasBuilder(std::string_view kind) { return builders().find(kind) != builders().end(); }

GameObject* Resources::instantiate(std::string_view path, Transform* parent) { return build(path, nullptr, parent); }

GameObject* Resources::instantiate(std::string_view path, Vector2 position, Transform* parent) {
    return build(path, &position, parent);
}

GameObject* Resources::build(std::string_view path, const Vector2* position, Transform* parent) {
    auto data = loadJson(path);
    if (!data) return nullptr;
    const std::string kind = data->value("builder", std::string());
    auto it = builders().find(kind);
    if (it == builders().end()) {
        Log::errorf("Resources: template '{}' names an unknown builder '{}'", path, kind);
        return nullptr;
    }
    const size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // The builder runs on an object under an inactive holder, so its components wake (awake, onEnable)
    // only once the builder has set them up: a particle system or sound that plays on awake then plays.
    GameObject* holder = GameObject::create("(template)");
    holder->setActive(false);
    GameObject* object = GameObject::create(name, &holder->transform());
    it->second(*object, *data);
    if (position) {
        // The holder stands at the origin: the world position is set here and kept through the move.
        object->transform().setPosition(*position);
        object->transform().setParent(parent, true);
    } else {
        // Without a position the local pose set by the builder is kept and now counts relative to
        // the new parent.
        object->transform().setParent(parent, false);
    }
    destroy(holder);
    return object;
}

} // namespace platform
