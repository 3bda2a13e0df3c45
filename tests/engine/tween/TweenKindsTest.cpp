/*
 * Checks what each kind of tween writes to its target: punches, paths, integer counters, text,
 * component fields, and the easing curves beneath them. Most tests start a tween on the fixture's
 * object, tick it frame by frame and sample the target, because a wrong start, a jump or an
 * overshoot shows only on the way. A tween of 0.5 s takes 60 frames, so loops of 59 frames stop
 * just short of the end and one more tick must give the exact final value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/physics/ExpectNear.h"
#include "tests/engine/tween/TweenScene.h"
#include "testsupport/Frames.h"

namespace engine::test {
namespace {

class TweenKinds : public TweenScene {};

struct PunchCase {
    int vibrato;
    float elasticity;
};

class TweenPunch : public TweenScene, public ::testing::WithParamInterface<PunchCase> {};

// The scale starts away from 1 so that the swing has to be added to the current value. Only x is
// measured, and z gets no punch, yet the final comparison covers all three axes.
TEST_P(TweenPunch, SwingsAroundTheStartAndEndsExactlyThere) {
    const PunchCase c = GetParam();
    const glm::vec3 start(1.5f, 1.5f, 1.0f);
    transform.SetLocalScale(start);
    Tweens::PunchScale(transform, glm::vec3(0.5f, 0.5f, 0.0f), 0.5f, c.vibrato, c.elasticity);
    float highest = start.x;
    float lowest = start.x;
    int crossings = 0;
    // Starting at zero makes the first rise count as a crossing, so a punch with vibrato 4 gives
    // exactly 4.
    float previous = 0.0f;
    for (int frame = 0; frame < 59; ++frame) {
        Tick();
        const float offset = transform.LocalScale().x - start.x;
        highest = std::max(highest, transform.LocalScale().x);
        lowest = std::min(lowest, transform.LocalScale().x);
        // Only upward passes count. Touching the start value and rising again counts too, which is
        // what lets a punch with elasticity 0, which hardly dips below the start, still be
        // counted.
        if (offset > 0.0f && previous <= 0.0f) ++crossings;
        previous = offset;
    }
    Tick();
    EXPECT_EQ(transform.LocalScale(), start);
    // The punch is 0.5, but the swing may be damped and frames may miss its peak, so reaching 0.3
    // is enough.
    EXPECT_GT(highest, start.x + 0.3f);
    EXPECT_EQ(crossings, std::max(c.vibrato, 1)) << "one swing up per oscillation; none vibrates once";
    // With elasticity 0.5 and a peak 0.4 above the start, the lowest point should lie about 0.2
    // below it. With elasticity 0 the scale may dip at most 0.15.
    EXPECT_NEAR(start.x - lowest, (highest - start.x) * c.elasticity, 0.15f)
        << "the swing back follows elasticity";
}

INSTANTIATE_TEST_SUITE_P(VibratoAndElasticity, TweenPunch,
                         ::testing::Values(PunchCase{10, 1.0f}, PunchCase{4, 0.5f}, PunchCase{1, 0.0f},
                                           PunchCase{6, 0.0f}, PunchCase{0, 0.0f}));

class TweenPath : public TweenScene, public ::testing::WithParamInterface<PathType> {
protected:
    // Positions of every frame of a linear two-second path from (0, 0, 0) through points.
    std::vector<glm::vec3> Trace(const std::vector<glm::vec3>& points, int resolution = 10) {
        // Two seconds are 240 frames, and the starting position is stored first, so a trace holds
        // 241 positions and gives 240 steps. The linear ease is needed because any other would
        // change the speed along the path and spoil the evenness check.
        Tweens::Path(transform, points, 2.0f, GetParam(), resolution).SetEase(Ease::Linear);
        std::vector<glm::vec3> trace{transform.Position()};
        for (int frame = 0; frame < 240; ++frame) {
            Tick();
            trace.push_back(transform.Position());
        }
        return trace;
    }
};

TEST_P(TweenPath, PassesThroughEveryPointAtAnEvenSpeedAndEndsOnTheLast) {
    // The linear path is about 11.03 units long (2 + 3 + 3.16 + 2.87), so an even step is near
    // 0.046 units.
    const std::vector<glm::vec3> points{{2, 0, 0}, {2, 0, 3}, {-1, 1, 3}, {0, 0, 0.5f}};
    const std::vector<glm::vec3> trace = Trace(points);
    std::vector<float> steps;
    for (std::size_t i = 1; i < trace.size(); ++i) steps.push_back(glm::distance(trace[i - 1], trace[i]));
    std::vector<float> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    // The median is used rather than the mean, so a few short steps at corners do not shift the
    // value the others are measured against.
    const float typical = sorted[sorted.size() / 2];
    for (const glm::vec3& point : points) {
        float nearest = 1e9f;
        // Frames need not land exactly on a point, but a path through it has a frame closer to it
        // than one typical step.
        for (const glm::vec3& p : trace) nearest = std::min(nearest, glm::distance(p, point));
        EXPECT_LT(nearest, typical) << "misses (" << point.x << ", " << point.y << ", " << point.z << ")";
    }
    EXPECT_EQ(trace.back(), points.back());
    // Only a frame that turns a corner of a linear path may cover less ground as the crow flies.
    const auto uneven = std::count_if(steps.begin(), steps.end(),
                                      [&](float step) { return std::abs(step - typical) > 0.05f * typical; });
    // Four points after the start make three inner corners, hence up to three shorter steps on the
    // linear path. A Catmull-Rom path has no sharp corners and gets no allowance.
    EXPECT_LE(uneven, GetParam() == PathType::Linear ? 3 : 0) << "uniform in arc length";
}

// Relative points are offsets from the starting position, not from the point before. The last one,
// z = 2, therefore ends at (10, 0, 2); adding up the points would give z = 3.
TEST_P(TweenPath, StartsFromTheCurrentPositionAndTakesRelativePoints) {
    transform.SetPosition({10, 0, 0});
    Tweens::Path(transform, {{0, 0, 1}, {0, 0, 2}}, 0.5f, GetParam()).SetRelative();
    Tick(60);
    EXPECT_EQ(transform.Position(), glm::vec3(10, 0, 2));
}

// Both path types run side by side over the same corner, so this test needs no type parameter.
TEST(TweenPathShape, LinearGoesStraightWhileCatmullRomCurves) {
    Scene scene;
    Transform& straight = scene.CreateObject("straight").transform();
    Transform& curved = scene.CreateObject("curved").transform();
    const std::vector<glm::vec3> corner{{1, 0, 0}, {1, 0, 1}};
    Tweens::Path(straight, corner, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    Tweens::Path(curved, corner, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    // The two straight segments lie on z = 0 and on x = 1, so a position on neither line has left
    // the straight route.
    auto onSegments = [](glm::vec3 p) { return std::abs(p.z) < 1e-5f || std::abs(p.x - 1.0f) < 1e-5f; };
    bool curvedOffTheSegments = false;
    for (int frame = 0; frame < 120; ++frame) {
        testsupport::TickFrames(scene, 1);
        EXPECT_TRUE(onSegments(straight.Position())) << "frame " << frame;
        // One frame off the segments is enough, since even a curved path touches them at the
        // points it passes through.
        curvedOffTheSegments |= !onSegments(curved.Position());
    }
    EXPECT_TRUE(curvedOffTheSegments);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenPath, ::testing::Values(PathType::Linear, PathType::CatmullRom));

TEST_F(TweenKinds, IntegerCounterStepsInWholeNumbersToTheExactEnd) {
    struct Case {
        int from;
        int to;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // A float holds no int past 2^24 exactly; a full wallet counts to its exact balance all the same.
    for (const Case c : {Case{0, 7}, Case{10, -3}, Case{250, 1000}, Case{kMax - 300, kMax}, Case{kMax, kMax},
                         Case{kMin, kMin + 3}, Case{16'777'217, 16'777'219}}) {
        std::vector<int> seen;
        Tweens::Int(mover, c.from, c.to, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::InOutQuad);
        Tick(60);
        // Stops here if the callback never ran, because front() and back() of an empty vector are
        // undefined.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.to);
        // Repeated values pass, since slow parts of the ease can give the same integer on several
        // frames. Counting down is checked by reading the list backwards, and the case with equal
        // ends passes either way.
        EXPECT_TRUE(c.to > c.from ? std::is_sorted(seen.begin(), seen.end())
                                  : std::is_sorted(seen.rbegin(), seen.rend()));
        // The first value has to be near the start: from 250 to 1000 it may be at most 750 / 50 +
        // 1 = 16 away. The subtraction is done in long long so that a wildly wrong value near an
        // int limit cannot overflow it.
        EXPECT_LE(std::abs(static_cast<long long>(seen.front()) - c.from),
                  std::abs(static_cast<long long>(c.to) - c.from) / 50 + 1);
    }
}

// The code points of a UTF-8 text, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and join the code point before them. "ö"
        // is C3 B6: C3 masks to C0 and opens an entry, B6 masks to 80 and is appended. A
        // continuation byte at the very start has nothing to join and becomes its own entry.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !points.empty()) {
            points.back() += c;
        } else {
            points.emplace_back(1, c);
        }
    }
    return points;
}

// Joins the half-open range [from, to). A range past the end is cut short or gives an empty
// string, which IsPartWay relies on when the texts differ in length.
std::string Join(const std::vector<std::string>& points, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to && i < points.size(); ++i) joined += points[i];
    return joined;
}

struct TextCase {
    const char* start;
    const char* final;
};

class TweenText : public TweenScene, public ::testing::WithParamInterface<TextCase> {};

// Whether shown is the final text's first n characters followed by the old text's from n on.
bool IsPartWay(const std::vector<std::string>& shown, const std::vector<std::string>& start,
               const std::vector<std::string>& final) {
    // Tries every split point. Going from "115" to "132", "135" passes at n = 2: "13" from the new
    // text, then "5" from the old one. The old tail is taken only up to the length shown, so a
    // text already shortened at its end passes as well.
    for (std::size_t n = 0; n <= final.size() && n <= shown.size(); ++n) {
        if (Join(shown, 0, n) == Join(final, 0, n) &&
            Join(shown, n, shown.size()) == Join(start, n, shown.size()))
            return true;
    }
    return false;
}

// Every frame reads as the final text's first characters followed by the rest of the old text (its
// surplus cut from the end): the label is rewritten in place, never blanks while it had a text, and
// never grows past the longer of the two.
TEST_P(TweenText, ReplacesTheOldTextCharacterByCharacterFromItsStart) {
    const TextCase c = GetParam();
    Text& label = mover.AddComponent<Text>();
    label.text = c.start;
    const std::vector<std::string> start = CodePoints(c.start);
    const std::vector<std::string> final = CodePoints(c.final);
    Tweens::TextTo(label, c.final, 0.5f).SetEase(Ease::Linear);
    for (int frame = 0; frame < 59; ++frame) {
        Tick();
        const std::vector<std::string> shown = CodePoints(label.text);
        ASSERT_TRUE(IsPartWay(shown, start, final)) << "frame " << frame << ": " << label.text;
        EXPECT_LE(shown.size(), std::max(start.size(), final.size()));
        // A label that began empty may stay empty until its first character appears, so only
        // labels that had a text are held to this.
        if (!start.empty()) {
            EXPECT_FALSE(label.text.empty()) << "frame " << frame;
        }
    }
    EXPECT_NE(label.text, c.final) << "still on its way one frame before the end";
    Tick();
    EXPECT_EQ(label.text, c.final);
}

// The pairs include growing, shrinking, emptying and starting from nothing, with characters of one
// to four bytes so that a cut inside a character would be noticed.
INSTANTIATE_TEST_SUITE_P(Texts, TweenText,
                         ::testing::Values(TextCase{"old words", "Zwölf Boxkämpfer ✓ 🎉!"},
                                           TextCase{"", "115"}, TextCase{"115", "132"},
                                           TextCase{"1000", "95"}, TextCase{"Zwölf ✓", "12"},
                                           TextCase{"-", "352"}, TextCase{"ab", ""}));

TEST_F(TweenKinds, ComponentFieldsReachTheirEndValues) {
    Image& image = mover.AddComponent<Image>();
    RectTransform& rect = mover.AddComponent<RectTransform>();
    PanelOpacity& panel = mover.AddComponent<PanelOpacity>();
    SpriteRenderer& sprite = mover.AddComponent<SpriteRenderer>();
    Camera& camera = mover.AddComponent<Camera>();
    // The fade gets an image of its own, since the colour tween on the first image also writes
    // alpha and the two would compete for it.
    Image& faded = scene.CreateObject("faded").AddComponent<Image>();
    faded.color = {0.2f, 0.4f, 0.6f, 1.0f};
    float value = 0.0f;

    Tweens::FillTo(image, 0.25f, 0.5f);
    Tweens::ColorTo(image, glm::vec4(1, 0, 0, 0.5f), 0.5f);
    Tweens::FadeTo(faded, 0.0f, 0.5f);
    Tweens::AnchorTo(rect, glm::vec2(-40, 300), 0.5f);
    Tweens::FadeTo(panel, 0.1f, 0.5f);
    Tweens::ColorTo(sprite, glm::vec4(0, 1, 0, 1), 0.5f);
    Tweens::OrthoSizeTo(camera, 12.0f, 0.5f);
    Tweens::Float(mover, 3.0f, -2.0f, 0.5f, [&](float v) { value = v; });
    // Halfway through, the size must lie strictly between 5 and 12, so a tween that jumps straight
    // to its end fails here.
    Tick(30);
    EXPECT_GT(camera.orthographicSize, 5.0f);
    EXPECT_LT(camera.orthographicSize, 12.0f);
    Tick(30);

    EXPECT_EQ(image.fillAmount, 0.25f);
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(faded.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f)) << "a fade touches only alpha";
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-40, 300));
    EXPECT_EQ(panel.alpha, 0.1f);
    EXPECT_EQ(sprite.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(camera.orthographicSize, 12.0f);
    EXPECT_EQ(value, -2.0f);
}

// A tween of a component's field runs from the value the field holds when it starts: one that read
// another start would jump there first (a camera zooming from size 0 shows one unit filling the view).
TEST_F(TweenKinds, ComponentFieldsMoveFromWhereTheyStandToTheirEnd) {
    Image& image = mover.AddComponent<Image>();
    RectTransform& rect = mover.AddComponent<RectTransform>();
    PanelOpacity& panel = mover.AddComponent<PanelOpacity>();
    Camera& camera = mover.AddComponent<Camera>();
    image.fillAmount = 0.8f;
    image.color = {1.0f, 1.0f, 1.0f, 0.9f};
    rect.anchoredPosition = {100.0f, 0.0f};
    panel.alpha = 0.9f;
    camera.orthographicSize = 9.5f;
    struct Field {
        const char* name;
        std::function<float()> read;
        float from;
        float to;
    };
    // The readers capture the components by reference and fetch the live value at each call.
    // Fields of different shapes can then share one loop.
    const std::vector<Field> fields = {
        {"fill", [&] { return image.fillAmount; }, 0.8f, 0.6f},
        {"image alpha", [&] { return image.color.w; }, 0.9f, 0.7f},
        {"anchored x", [&] { return rect.anchoredPosition.x; }, 100.0f, 80.0f},
        {"panel alpha", [&] { return panel.alpha; }, 0.9f, 0.7f},
        {"orthographic size", [&] { return camera.orthographicSize; }, 9.5f, 7.5f},
    };
    Tweens::FillTo(image, 0.6f, 0.2f);
    Tweens::FadeTo(image, 0.7f, 0.2f);
    Tweens::AnchorTo(rect, glm::vec2(80.0f, 0.0f), 0.2f);
    Tweens::FadeTo(panel, 0.7f, 0.2f);
    Tweens::OrthoSizeTo(camera, 7.5f, 0.2f);
    // The tweens last 0.2 s, or 24 frames. The six frames after that show that the fields stay at
    // their ends.
    for (int frame = 0; frame < 30; ++frame) {
        Tick();
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(f.name) + " at frame " + std::to_string(frame));
            // Taking the larger and smaller of the two ends keeps the bounds right for either
            // direction, with a small margin for rounding. An ease that overshoots would break
            // them, so these tweens keep the default one.
            EXPECT_LE(f.read(), std::max(f.from, f.to) + 1e-4f);
            EXPECT_GE(f.read(), std::min(f.from, f.to) - 1e-4f);
        }
    }
    for (const Field& f : fields) EXPECT_FLOAT_EQ(f.read(), f.to) << f.name;
}

// Walks the enum by its integer values, so it relies on them being contiguous from Linear to
// InOutBounce. A curve added after InOutBounce is not covered until the upper bound is moved.
TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
        // Input outside 0 to 1 is clamped, even for curves that overshoot in between.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f) << e;
        // Just before the end the curve must already be near 1, which catches one that reaches it
        // only by a jump.
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 0.05f) << e;
    }
    // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, and InCubic is 0.5 cubed, 0.125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
}  // namespace engine::test
