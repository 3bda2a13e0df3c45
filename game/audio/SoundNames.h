#pragma once

#include <array>

// Every sound the game plays by name, in one place: the content must author each of them.
class SoundNames {
public:
    static constexpr const char* Complete = "Complete";
    static constexpr const char* Fail = "Fail";
    static constexpr const char* Merge = "Merge";
    static constexpr const char* UnitDeath = "UnitDeath";
    static constexpr const char* Strike = "Strike";
    static constexpr const char* Arrow = "Arrow";
    static constexpr const char* CoinLanding = "CoinLanding";
    static constexpr const char* Button = "Button";
    static constexpr const char* Banner = "Banner";
    static constexpr const char* Unlock = "Unlock";

    static constexpr std::array<const char*, 10> Played{Complete,  Fail,        Merge,  Strike, Arrow,
                                                        UnitDeath, CoinLanding, Button, Banner, Unlock};
};
