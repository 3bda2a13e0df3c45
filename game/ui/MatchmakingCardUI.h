#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

// One unit type on a side of the matchmaking screen: its picture and level.
class MatchmakingCardUI : public engine::Component {
public:
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> characterLevelNum;

    // Shows type cd as side id (0 the player, 1 the opponent) has it; a locked type shows no card.
    void Init(int id, CharacterData& cd);
};
