/*
 * Checks the geometry an image hands to drawing: the part of a rect left by a linear fill, the
 * start and sweep of a radial fill, and the largest centred rect of a given aspect. The functions
 * are called directly, with no scene, on a 200 x 40 bar whose results are easy to work out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {
namespace {

const UiRect kBar{{100, 10}, {300, 50}};  // 200 x 40

TEST(ImageFill, LinearFillsShowTheFilledPartFromTheirOrigin) {
    struct Case {
        std::string name;
        Image::FillMethod method;
        int origin;
        float amount;
        UiRect expected;
    };
    // A quarter of the 200 width is 50, so the fill ends at x = 150 from the left or begins at x =
    // 250 from the right. Amounts are clamped to 0..1 first: -0.2 leaves a rect of zero width at
    // the left edge, not an inverted one.
    const std::vector<Case> cases = {
        {"no fill shows all", Image::FillMethod::None, 0, 0.25f, kBar},
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, {{100, 10}, {150, 50}}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, {{250, 10}, {300, 50}}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.5f, {{100, 10}, {300, 30}}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, {{100, 30}, {300, 50}}},
        {"overshoot is clamped", Image::FillMethod::Horizontal, 0, 1.3f, kBar},
        {"undershoot is clamped", Image::FillMethod::Horizontal, 0, -0.2f, {{100, 10}, {100, 50}}},
        {"radial leaves the rect whole", Image::FillMethod::Radial360, 0, 0.5f, kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const UiRect filled = image.FilledRect(kBar);
        EXPECT_EQ(filled.min, c.expected.min);
        EXPECT_EQ(filled.max, c.expected.max);
    }
}

TEST(ImageFill, RadialSweepStartsAtItsOriginAndTurnsTheChosenWay) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        float start, sweep;
    };
    // Origins 0 to 3 start at 270, 0, 90 and 180 degrees, and larger ones wrap, so 7 acts as 3.
    // The sweep is the clamped amount times 360, negative when clockwise: 0.25 gives -90.
    for (const Case& c : std::vector<Case>{{0, true, 0.5f, 270, -180},
                                           {1, true, 0.25f, 0, -90},
                                           {2, false, 1.0f, 90, 360},
                                           {3, false, 2.0f, 180, 360},
                                           {7, true, 0.0f, 180, 0}}) {
        Image image;
        image.fillMethod = Image::FillMethod::Radial360;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        EXPECT_FLOAT_EQ(image.Radial().startDegrees, c.start) << "origin " << c.origin;
        EXPECT_FLOAT_EQ(image.Radial().sweepDegrees, c.sweep) << "origin " << c.origin;
    }
}

TEST(ImageAspect, FitAspectCentresTheLargestRectOfThatShape) {
    struct Case {
        std::string name;
        float aspect;
        UiRect expected;
    };
    // Aspect is width over height. At 1 the height of 40 is the limit, giving 40 x 40 around x =
    // 200; at 10 the width is, giving 200 x 20 around y = 30.
    const std::vector<Case> cases = {
        {"square in a wide rect", 1.0f, {{180, 10}, {220, 50}}},
        {"wider than the rect", 10.0f, {{100, 20}, {300, 40}}},
        {"same shape", 5.0f, kBar},
        {"no aspect keeps the rect", 0.0f, kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiRect fitted = Image::FitAspect(kBar, c.aspect);
        EXPECT_EQ(fitted.min, c.expected.min);
        EXPECT_EQ(fitted.max, c.expected.max);
    }
}

}  // namespace
}  // namespace engine
