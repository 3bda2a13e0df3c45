#pragma once

#include <functional>
#include <vector>

#include "app/balance/SimPool.h"
#include "game/content/ContentError.h"

class GameContent;

namespace app {

// `validate --play`: every level played once, headless, by the bot on a fresh save, all at once in
// children of this process. A level that does not end, or logs an error line, is a broken rule.
class LevelPlaythrough {
public:
    // `main` runs the program's command line in each child (a `sim` of one level).
    LevelPlaythrough(SimPool::Main main, int jobs);

    // Adds a problem naming each level that did not play to `errors`. False when `stopRequested`
    // turned true before every level was played.
    bool Play(const GameContent& content, std::vector<ContentError>& errors,
              const std::function<bool()>& stopRequested);

private:
    SimPool::Main main;
    int jobs;
};

}  // namespace app
