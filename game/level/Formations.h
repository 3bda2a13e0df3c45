#pragma once

#include <vector>

namespace engine {
class Random;
}  // namespace engine

// The pre-placed block layouts, dealt from a pool without repetition. Entry 0 is the tutorial's.
class Formations {
public:
    struct Data {
        int id = 0;         // owner: 0 the player, 1 the opponent
        int cellIndex = 0;  // index into the board's cells
    };
    struct Form {
        std::vector<Data> dataList;
    };

    std::vector<Form> forms;
    std::vector<const Form*> tempForms;  // the pool not yet dealt this run

    void OnStart();
    // Deals from the pool with the scene's random source, so that a seeded run deals the same.
    const Form* GetForm(engine::Random& random);
    void Init();
};
