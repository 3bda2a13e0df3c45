#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// How far the player is from the next feature: the three levels before it unlocks, a tick for each
// one reached, a bar that fills a step at a time, and the feature with the level that brings it.
class NewFeature : public engine::Component {
public:
    static constexpr int kSteps = 3;

    struct FeatureData {
        int level = 0;  // level number at which the feature unlocks
        std::string featureSprite;
    };

    std::vector<engine::Ref<engine::SceneObject>> ticks;
    std::vector<engine::Ref<engine::Text>> levelTexts;
    engine::Ref<engine::Image> progressbar;
    engine::Ref<engine::Image> featureImage;
    engine::Ref<engine::Text> unlockLevelText;  // the level that brings the feature
    std::vector<FeatureData> featureData;       // in order of their unlock levels
    std::vector<float> FillAmount;              // the bar after reaching step 0, 1 and 2

    // The widgets above that a built scene must have, by field name, that are still empty.
    std::vector<std::string> MissingReferences() const;

    // levelNumber is 1-based.
    void Init(int levelNumber);
};
