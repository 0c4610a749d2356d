/*
 * Keeps templates by path, builds objects from them and finds resource files under a root folder.
 * Instantiate creates a root in the current scene and lets the template's build function fill it
 * within a construction batch, so components wake only once the tree is complete. File lookups
 * work out the root afresh on each call, while LoadTemplate reads no file and finds only what was
 * registered.
 */
#include "engine/core/Template.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

int TemplateRegistry::IdentityOf(const std::string& path) {
    // FNV-1a, kept positive: stable across runs, so pool keys and dumps are reproducible.
    uint32_t h = 2166136261u;
    // Read as unsigned char so that bytes above 127 hash alike whether or not plain char is
    // signed.
    for (unsigned char ch : path) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffff);
}

const Template* TemplateRegistry::Register(const std::string& path, std::function<void(GameObject&)> build) {
    auto& slot = m_templates[path];
    // Re-registering keeps the same Template object, so pointers handed out earlier stay valid.
    if (!slot) {
        slot = std::make_unique<Template>();
        // "ui/panels/Help" gets the name "Help"; a path without a slash is used whole. The id
        // always comes from the full path.
        size_t slash = path.find_last_of('/');
        slot->name = slash == std::string::npos ? path : path.substr(slash + 1);
        slot->id = IdentityOf(path);
    }
    // Replaced on every registration, so pointers handed out earlier build the new form from now
    // on.
    slot->build = std::move(build);
    return slot.get();
}

const Template* TemplateRegistry::Find(const std::string& path) const {
    auto it = m_templates.find(path);
    return it == m_templates.end() ? nullptr : it->second.get();
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    SceneManager& sm = Scenes();
    sm.BeginBatch();
    GameObject* root = sm.Current().CreateGameObject(t.name, parent);
    if (t.build) t.build(*root);
    // Inside an outer batch this wakes nothing yet, and the caller receives a root whose
    // components are still asleep.
    sm.EndBatch();
    return root;
}

GameObject* Instantiate(const Template& t, Vec3 worldPosition, Transform* parent) {
    SceneManager& sm = Scenes();
    sm.BeginBatch();
    GameObject* root = sm.Current().CreateGameObject(t.name, parent);
    // Placed before the build function and before waking, so both see the final position.
    root->transform().SetPosition(worldPosition);
    if (t.build) t.build(*root);
    sm.EndBatch();
    return root;
}

// ---- resources ----------------------------------------------------------------------------------

namespace {
std::string& RootOverride() {
    static std::string r;
    return r;
}

std::string ExecutableDir() {
    std::error_code ec;
    // The error_code form does not throw; on failure the working directory stands in.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// The folder found next to the executable (or the source tree's): looked for once per process,
// since neither the executable nor its installed folders move while it runs.
const std::string& InstalledRoot() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        std::string exe = ExecutableDir();
        for (const std::string& c : {exe + "/resources", exe + "/../share/somnivore/resources"})
            if (fs::is_directory(c)) return fs::weakly_canonical(c).string();
        return std::string(SOMNIVORE_SOURCE_RESOURCES);
    }();
    return root;
}

std::string FindRoot() {
    if (!RootOverride().empty()) return RootOverride();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SOMNIVORE_RESOURCES"); env && *env) return env;
    return InstalledRoot();
}

bool SafeRelative(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    std::filesystem::path p(path);
    // Compared part by part: "a/../b" is refused although it stays inside the root, while "a..b"
    // is accepted.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
} // namespace

void Resources::SetRoot(const std::string& dir) {
    RootOverride() = dir;
}

const std::string& Resources::Root() {
    // One string per thread keeps the returned reference valid, but the thread's next call
    // overwrites it; Locate therefore takes a copy.
    static thread_local std::string cached;
    cached = FindRoot();
    return cached;
}

std::optional<std::string> Resources::Locate(const std::string& path) {
    if (!SafeRelative(path)) return std::nullopt;
    const std::string root = Root();
    // The exact name wins: "table" is tried first, then "table.json", then "table.txt".
    for (const char* ext : {"", ".json", ".txt"}) {
        std::string full = root + "/" + path + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto full = Locate(path);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Template* Resources::LoadTemplate(const std::string& path) {
    return Context::Current().Templates().Find(path);
}

} // namespace engine
