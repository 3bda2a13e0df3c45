/*
 * Forwards each call to the preference store of the current scene.
 */
#include "game/core/PlayerPrefs.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"

namespace {
// Looked up anew on each call, so a change of scene changes the store; a current scene must exist.
engine::Prefs& Store() {
    return engine::Scene::Current()->prefs();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
int PlayerPrefs::GetIntWithin(const std::string& key, int defaultValue, int min, int max) {
    return Store().GetIntWithin(key, defaultValue, min, max);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().Has(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::Save() {
    Store().Save();
}
// The caller must hold the returned batch in a variable, since its lifetime is what groups the
// writes.
engine::PrefsBatch PlayerPrefs::Batch() {
    return engine::PrefsBatch(Store());
}
