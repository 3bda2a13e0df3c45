#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <string>

#include "StandardCrowd.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Time per agent and frame, beside the time per frame.
void CountAgents(benchmark::State& state, std::size_t agents) {
    state.counters["per_agent"] =
        benchmark::Counter(double(state.iterations()) * double(agents),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs `frame` once per iteration over repeated charges, restarting off the clock.
template <class Frame>
void MeasureCharges(benchmark::State& state, Frame frame) {
    engine::Scene scene;
    const std::vector<engine::NavAgent*> agents = standard_crowd::Build(scene, int(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        if (frames++ == standard_crowd::kChargeFrames) {
            state.PauseTiming();
            standard_crowd::Restart(agents);
            frames = 1;
            state.ResumeTiming();
        }
        frame(scene, agents);
    }
    CountAgents(state, agents.size());
}

// The floor: DetourCrowd's own update, nothing of ours.
void BM_BareCrowdUpdate(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>&) {
        scene.nav().Crowd()->update(scene.clock().FixedStep(), nullptr);
    });
}
BENCHMARK(BM_BareCrowdUpdate)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// The world's step: the crowd plus moving every transform and checking arrivals.
void BM_NavWorldStep(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>&) {
        scene.nav().Step(scene.clock().FixedStep());
    });
}
BENCHMARK(BM_NavWorldStep)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// Chasing as the battle does: every agent re-aims at a moving enemy each frame before the step.
void BM_NavWorldStepChasing(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>& agents) {
        const int count = int(agents.size());
        for (int i = 0; i < count; ++i) {
            const engine::NavAgent& enemy = *agents[std::size_t(standard_crowd::Opponent(i, count))];
            agents[std::size_t(i)]->SetDestination(enemy.transform().Position());
        }
        scene.nav().Step(scene.clock().FixedStep());
    });
}
BENCHMARK(BM_NavWorldStepChasing)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// The final battle's frame on the same ground with as many agents: real units of the roster's first
// type, paired by the battle's passes, chasing, striking and dying under their states, with the
// crowd stepping inside the scene's frame. Compare with BM_BareCrowdUpdate.
class FinalBattle {
public:
    FinalBattle() {
        if (!game.Loaded()) return;
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        game.StartReturning();
        standard_crowd::Build(game.Scene(), 0);
    }

    bool Loaded() const { return game.Loaded(); }
    const std::string& Error() const { return game.Error(); }
    engine::Scene& Scene() { return game.Scene(); }

    void Charge(int count) {
        engine::Scene& scene = game.Scene();
        GridManager& grid = *GridManager::Instance();
        for (auto& unit : grid.FinalCharacterList) {
            if (unit) scene.Destroy(unit->object());
        }
        grid.FinalCharacterList.clear();
        testsupport::TickFrames(scene, 1);
        const engine::Template& type = *game.Content().roster.front()->Character;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& object =
                scene.Instantiate(type, standard_crowd::Start(i), glm::quat(1, 0, 0, 0));
            auto& unit = *object.GetComponent<Character>();
            unit.Init(standard_crowd::Side(i));
            grid.FinalCharacterList.emplace_back(unit);
        }
        grid.ActivateAllCharacters();
    }

private:
    testsupport::RealGame game;
};

void BM_FinalBattleFrame(benchmark::State& state) {
    FinalBattle battle;
    if (!battle.Loaded()) {
        state.SkipWithError(battle.Error().c_str());
        return;
    }
    const int count = int(state.range(0));
    battle.Charge(count);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ == standard_crowd::kChargeFrames) {
            state.PauseTiming();
            battle.Charge(count);
            frames = 1;
            state.ResumeTiming();
        }
        testsupport::TickFrames(battle.Scene(), 1);
    }
    CountAgents(state, std::size_t(count));
}
BENCHMARK(BM_FinalBattleFrame)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// Once per level start: Recast over the battlefield and a fresh crowd.
void BM_BuildBattleGround(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.nav().Build({standard_crowd::Ground()}));
}
BENCHMARK(BM_BuildBattleGround)->Unit(benchmark::kMillisecond);

}  // namespace
