#pragma once

// The stored level index and rank. Reads keep them within their ranges, so that nothing computed
// from an edited or damaged save can wrap.
class SavedProgress {
public:
    // Levels won; the level played is this index clamped into the level list.
    static constexpr int kMaxLevelIndex = 9999999;
    static constexpr int kDefaultRank = 9999;

    // "CurrentLevel" within [0, kMaxLevelIndex].
    static int LevelIndex();
    static void SetLevelIndex(int index);
    // "Rank", at least 1 (the top of the leaderboard).
    static int Rank();
    static void ChangeRank(int by);
};
