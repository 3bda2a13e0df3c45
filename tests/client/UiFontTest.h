#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"

namespace client {

// A suite that lays out or paints text with the game's UI font, loaded once for the suite.
class UiFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const FontFiles::Paths paths = FontFiles::Locate();
        font = std::make_unique<FontAtlas>(paths.regular, paths.bold);
    }
    static void TearDownTestSuite() { font.reset(); }

    static inline std::unique_ptr<FontAtlas> font;
};

}  // namespace client
