#pragma once

#include <optional>
#include <string>

#include "app/balance/LevelTally.h"

namespace app {

// Reads what `mergefront sim --levels 1 --json` printed for one level played on a fresh save.
class SimSample {
public:
    // The level's result, or nothing with `error` saying what the document lacks.
    static std::optional<LevelSample> FromDocument(const std::string& text, std::string& error);
};

}  // namespace app
