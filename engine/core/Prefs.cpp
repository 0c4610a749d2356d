// Temporary in-memory implementation; replaced by the durable store.
#include "engine/core/Prefs.hpp"

#include <cstdlib>

namespace engine {

Prefs::Prefs(std::string directory) : m_directory(std::move(directory)) {}
std::unique_ptr<Prefs> Prefs::InMemory() {
    auto p = std::unique_ptr<Prefs>(new Prefs());
    p->m_inMemory = true;
    return p;
}
std::string Prefs::DefaultDirectory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/somnivore";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/somnivore";
}
bool Prefs::HasKey(const std::string& k) const { return m_values.count(k) != 0; }
int Prefs::GetInt(const std::string& k, int d) const {
    auto it = m_values.find(k);
    return it == m_values.end() ? d : it->second;
}
void Prefs::SetInt(const std::string& k, int v) { m_values[k] = v; }
void Prefs::DeleteKey(const std::string& k) { m_values.erase(k); }
void Prefs::DeleteAll() { m_values.clear(); }
std::string Prefs::FilePath() const { return m_directory + "/prefs.json"; }
std::string Prefs::BackupPath() const { return m_directory + "/prefs.json.bak"; }
void Prefs::Load() {}
void Prefs::Save() {}

}  // namespace engine
