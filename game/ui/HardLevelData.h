#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Restyles the level screen by the level's hardness (Easy 0, Hard 1, SuperHard 2): pictures of
// images, and the look of labels.
class HardLevelData : public engine::Component {
public:
    // The game draws one type family throughout, so a hardness restyles a label's colours.
    struct Font {
        glm::vec4 color{1.0f};
        glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    };
    struct Info {
        engine::Ref<engine::Image> image;
        std::vector<std::string> hardness;  // picture per hardness
        engine::Image* Target() const { return image.Get(); }
    };
    struct TextInfo {
        engine::Ref<engine::Text> text;
        std::vector<Font> hardness;
        engine::Text* Target() const { return text.Get(); }
    };

    std::vector<Info> infos;
    std::vector<TextInfo> textinfos;

    // An index outside a list leaves that element as it is.
    void SetData(int index);
};
