#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"

// A store handed to a run while the caller keeps it, to read what the game wrote once the run is over.
class BorrowedPrefs : public engine::Prefs {
public:
    explicit BorrowedPrefs(engine::Prefs& owner) : owner(owner) {}

    bool Has(const std::string& key) const override { return owner.Has(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return owner.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { owner.SetInt(key, value); }
    void DeleteKey(const std::string& key) override { owner.DeleteKey(key); }
    void Save() override { owner.Save(); }
    std::vector<std::pair<std::string, int>> Entries() const override { return owner.Entries(); }
    void BeginBatch() override { owner.BeginBatch(); }
    void EndBatch() override { owner.EndBatch(); }

private:
    engine::Prefs& owner;
};
