#pragma once

// What a result pays (coins, and the level raise of a win), stored in the same transaction as the
// result itself and credited exactly once: by the result screen, or at the next start when the
// program ended before the screen got to it.
class PendingPayout {
public:
    struct Payout {
        int coins = 0;
        int levels = 0;
        bool operator==(const Payout&) const = default;
    };

    // Adds to what is pending: a second result before the first was credited must not replace it.
    // Call it inside the result's own batch.
    static void Add(Payout payout);
    // Clamped reads: a damaged save pays nothing negative and never wraps.
    static Payout Pending();
    // Credits what is pending to the wallet and the stored level and clears it, in one transaction.
    // Returns what it credited; nothing when nothing was pending.
    static Payout Credit();

    static constexpr int kMaxLevels = 1000;
};
