#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Animation parameters (triggers and bools) for the client to animate from, with a record of what
// was set at what scene time for tests to read.
class Animator final : public Component {
public:
    struct Entry {
        enum Kind { Trigger, Bool, Reset };

        float time;
        std::string name;
        Kind kind;
        bool value;
    };

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // True once per SetTrigger: the client calls it when it starts the animation.
    bool ConsumeTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Clears every parameter, as a controller reset does; the record and the counts stay.
    void Rebind();

    // At least the most recent RecordKeep entries, oldest first.
    const std::vector<Entry>& Record() const { return record; }
    // Over the animator's whole life, not only what the record still holds.
    int TriggerCount(const std::string& name) const;
    bool WasSet(const std::string& name) const;

    static constexpr std::size_t RecordKeep = 256;

private:
    void Note(const std::string& name, Entry::Kind kind, bool value);

    std::set<std::string, std::less<>> pendingTriggers;  // until consumed or reset
    std::map<std::string, bool, std::less<>> bools;
    // Every name ever set, trigger or bool, with how often it was triggered.
    std::map<std::string, int, std::less<>> triggerCounts;
    std::vector<Entry> record;
};

}  // namespace engine
