#pragma once

#include <string>

#include "engine/services/EventAnalytics.h"

namespace engine {

// The desktop stand-in for the SDK: appends one JSON object per event, one per line, to a file.
// A file that cannot be written costs an error line in the log, never the game.
class FileAnalytics : public EventAnalytics {
public:
    explicit FileAnalytics(std::string path);

    const std::string& Path() const { return path; }

protected:
    void Consume(AnalyticsEvent event) override;

private:
    std::string path;
};

}  // namespace engine
