#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/ui/PictureCatalog.h"
#include "testsupport/RealContent.h"

namespace client {

// A suite that lays out or paints text with the game's UI font and the game's picture catalog,
// loaded once for the suite.
class UiFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pictures = std::make_unique<engine::PictureCatalog>(testsupport::RealContent::Pictures());
        font = std::make_unique<FontAtlas>(FontFiles::Locate(), pictures->Glyphs());
    }
    static void TearDownTestSuite() {
        font.reset();
        pictures.reset();
    }

    static inline std::unique_ptr<engine::PictureCatalog> pictures;
    static inline std::unique_ptr<FontAtlas> font;
};

}  // namespace client
