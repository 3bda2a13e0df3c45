#pragma once

#include "engine/services/AnalyticsSdk.h"

namespace engine {

// The SDK where nothing is to be kept: the scene's default, and a simulation without an analytics file.
class SilentAnalytics : public AnalyticsSdk {
public:
    void Send(AnalyticsEvent) override {}
};

}  // namespace engine
