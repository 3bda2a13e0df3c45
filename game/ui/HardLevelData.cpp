#include "game/ui/HardLevelData.h"

#include "engine/log/Log.h"

namespace {

// Gives every entry's target its style of hardness index; an index the entry has no style for
// leaves it as it is.
template <class Entry, class Apply>
void ApplyEach(const std::vector<Entry>& entries, int index, const char* what, Apply apply) {
    for (const Entry& entry : entries) {
        auto* target = entry.Target();
        if (!target) continue;
        if (index < 0 || static_cast<std::size_t>(index) >= entry.hardness.size()) {
            engine::Log::Warning("HardLevelData: no {} for hardness {}", what, index);
            continue;
        }
        apply(*target, entry.hardness[static_cast<std::size_t>(index)]);
    }
}

}  // namespace

void HardLevelData::SetData(int index) {
    ApplyEach(infos, index, "picture",
              [](engine::Image& image, const std::string& picture) { image.sprite = picture; });
    ApplyEach(textinfos, index, "font", [](engine::Text& text, const Font& font) {
        text.color = font.color;
        text.outlineColor = font.outlineColor;
    });
}
