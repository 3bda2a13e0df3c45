#pragma once

#include <string>

// The game's view of the preference store: the current scene's store, where all progress lives.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void Save();
};
