#include "engine/services/FileAnalytics.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {

const char* EventName(AnalyticsEvent::Kind kind) {
    switch (kind) {
        case AnalyticsEvent::Kind::MissionStarted:
            return "mission_started";
        case AnalyticsEvent::Kind::MissionCompleted:
            return "mission_completed";
        case AnalyticsEvent::Kind::MissionFailed:
            return "mission_failed";
    }
    return "unknown";
}

std::string ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json line = {
        {"event", EventName(event.kind)}, {"mission", event.missionName}, {"params", event.params}};
    if (event.kind == AnalyticsEvent::Kind::MissionCompleted) {
        nlohmann::json rewards = nlohmann::json::array();
        for (const auto& [currency, amount] : event.rewardCurrencies)
            rewards.push_back({{"currency", currency}, {"amount", amount}});
        line["rewards"] = std::move(rewards);
    }
    // Text that is not valid UTF-8 is replaced rather than thrown over.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

FileAnalytics::FileAnalytics(std::string path) : path(std::move(path)) {}

void FileAnalytics::Consume(AnalyticsEvent event) {
    // Opened per event: events are rare, and each one is on disk once the call returns.
    std::ofstream file(path, std::ios::app);
    file << ToJsonLine(event) << '\n';
    file.flush();
    if (!file) Log::Error("Analytics: cannot write {} to {}", EventName(event.kind), path);
}

}  // namespace engine
