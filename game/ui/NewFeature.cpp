/*
 * Shows progress towards the next unlock, hiding itself when there is none within reach.
 */
#include "game/ui/NewFeature.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace {
constexpr float kFillDelay = 0.51f;
constexpr float kFillTime = 0.25f;
}  // namespace

std::vector<std::string> NewFeature::MissingReferences() const {
    std::vector<std::string> missing;
    const auto unset = [](const auto& ref) { return !ref; };
    if (ticks.size() != kSteps || std::any_of(ticks.begin(), ticks.end(), unset))
        missing.emplace_back("ticks");
    if (levelTexts.size() != kSteps || std::any_of(levelTexts.begin(), levelTexts.end(), unset))
        missing.emplace_back("levelTexts");
    if (!progressbar) missing.emplace_back("progressbar");
    if (!featureImage) missing.emplace_back("featureImage");
    if (!unlockLevelText) missing.emplace_back("unlockLevelText");
    if (FillAmount.size() != kSteps) missing.emplace_back("FillAmount");
    return missing;
}

void NewFeature::Init(int levelNumber) {
    // The search takes the first feature above levelNumber, which is the nearest one only while
    // featureData is sorted by level.
    const auto next = std::find_if(featureData.begin(), featureData.end(),
                                   [levelNumber](const FeatureData& f) { return f.level > levelNumber; });
    const int first = next == featureData.end() ? 0 : next->level - kSteps;
    // With a feature at 10, first is 7: level 6 hides the panel, 7 to 9 show it and 10 moves on to
    // the next feature. That keeps step within 0 to 2, and the reference check lets the lines
    // below use the widgets directly.
    if (next == featureData.end() || levelNumber < first || MissingReferences().size() > 0) {
        object().SetActive(false);
        return;
    }
    object().SetActive(true);
    featureImage->sprite = next->featureSprite;
    unlockLevelText->text = std::to_string(next->level);
    for (int k = 0; k < kSteps; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (auto* label = levelTexts[i].Get()) label->text = std::to_string(first + k);
        if (auto* tick = ticks[i].Get()) tick->SetActive(levelNumber >= first + k);
    }
    const auto step = static_cast<std::size_t>(levelNumber - first);
    engine::Image& bar = *progressbar;
    engine::Tweens::Kill(bar);
    // At level 8 step is 1, so the bar starts at FillAmount[0] and fills to FillAmount[1] after
    // 0.51 s.
    bar.fillAmount = step == 0 ? 0.0f : FillAmount[step - 1];
    engine::Tweens::FillTo(bar, FillAmount[step], kFillTime).SetDelay(kFillDelay);
}
