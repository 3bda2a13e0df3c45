/*
 * Forwards reads, saves and batches unchanged to the wrapped store, while SetInt and DeleteKey,
 * the calls that change a key, are only declared here, where EventTimeline is an incomplete type.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"

class EventTimeline;

// A preference store that hands every write to the run's time line and then to the real store.
class RecordingPrefs : public engine::Prefs {
public:
    RecordingPrefs(std::unique_ptr<engine::Prefs> inner, EventTimeline& timeline)
        : inner(std::move(inner)), timeline(timeline) {}

    bool Has(const std::string& key) const override { return inner->Has(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return inner->GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override { inner->Save(); }
    std::vector<std::pair<std::string, int>> Entries() const override { return inner->Entries(); }
    void BeginBatch() override { inner->BeginBatch(); }
    void EndBatch() override { inner->EndBatch(); }

private:
    std::unique_ptr<engine::Prefs> inner;
    // Held by reference, so the time line must outlive this store; SimRunner::Run declares it
    // before the scene that takes the store.
    EventTimeline& timeline;
};
