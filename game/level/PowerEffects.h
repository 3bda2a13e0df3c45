#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"

class Block;
class Character;

// What the power-up buttons do to the running level. Each effect is used only on the player's turn
// while nothing else runs; it raises GridManager's onUsingPowerState while it works and reports the
// power used through its completion callback once the level has changed.
class PowerEffects : public engine::Component {
public:
    enum class Effect { Redeal, ExtraMove, Smite };
    // The names content files give the effects, in the order of Effect.
    static constexpr std::array<const char*, 3> kNames{"redeal", "extraMove", "smite"};
    static std::optional<Effect> Named(std::string_view name);

    // The burst where the strike lands; none is shown when empty.
    const engine::Template* strikeEffect = nullptr;

    // The effect can be used now and has something to act on.
    bool Ready(Effect effect) const;
    // Performs the effect and calls used once it is done; when it is not Ready nothing happens and
    // used is never called, so nothing is paid.
    void Perform(Effect effect, std::function<void()> used);

    // Seconds an effect holds the board before it reports back, so that what it changed is seen.
    static constexpr float kShowSeconds = 0.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The level is on the player's turn with nothing under way: no piece carried or resolving, no
    // power running, no popup holding the board.
    bool PlayerIdle() const;
    // The opponent's weakest unit standing in a block of the board: lowest in the merge chain, then
    // lowest health; null when it has none.
    Character* WeakestOpponent(Block*& block) const;

    engine::Routine RedealRoutine(std::function<void()> used);
    engine::Routine ExtraMoveRoutine(std::function<void()> used);
    engine::Routine SmiteRoutine(engine::Ref<Block> block, engine::Ref<Character> unit,
                                 std::function<void()> used);
    void Finish(const std::function<void()>& used);
};
