#pragma once

#include <string>

#include "engine/prefs/PrefsBatch.h"

// The game's view of the preference store: the current scene's store, where all progress lives.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    // The stored value clamped into [min, max], with a warning when it was outside: saves can be
    // edited or damaged, and what is computed from their values must not wrap.
    static int GetIntWithin(const std::string& key, int defaultValue, int min, int max);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
    // Keeps every write made while it lives together: a moment's writes land in the save whole.
    static engine::PrefsBatch Batch();
};
