#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/balance/LevelTally.h"

namespace app {

// Reads what `mergefront sim --json` printed: every level the run played, in order.
class SimSample {
public:
    struct Played {
        int number;  // the level's number, which a retry repeats
        LevelSample sample;
    };

    // The levels played, or nothing with `error` saying what the document lacks.
    static std::optional<std::vector<Played>> FromDocument(const std::string& text, std::string& error);
};

}  // namespace app
