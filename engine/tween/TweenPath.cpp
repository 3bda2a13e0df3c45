/*
 * Turns a start position and a list of points into a polyline with a running length at each
 * sample, then finds positions by distance along it. Offset has to come before Build, because
 * Build copies the points into the samples that PointAt, FirstPoint and LastPoint read. Samples
 * and distances grow together in AddSample, so one index serves both.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Uniform Catmull-Rom between from (s = 0) and to (s = 1).
glm::vec3 CatmullRom(glm::vec3 before, glm::vec3 from, glm::vec3 to, glm::vec3 after, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 this reduces to from and at s = 1 to to; before and after only shape the tangents
    // there, (to - before) / 2 and (after - from) / 2.
    return 0.5f * (2.0f * from + (to - before) * s + (2.0f * before - 5.0f * from + 4.0f * to - after) * s2 +
                   (3.0f * from - before - 3.0f * to + after) * s3);
}

}  // namespace

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, int resolution)
    : points(std::move(points)), type(type), resolution(std::max(1, resolution)) {}

void TweenPath::Offset(glm::vec3 offset) {
    for (glm::vec3& p : points) p += offset;
}

void TweenPath::Build(glm::vec3 start) {
    std::vector<glm::vec3> knots;
    knots.reserve(points.size() + 1);
    knots.push_back(start);
    knots.insert(knots.end(), points.begin(), points.end());

    samples.clear();
    distances.clear();
    AddSample(start);
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (type == PathType::Linear) {
            AddSample(knots[i]);
            continue;
        }
        // Past the ends, mirror the neighbour so that the curve leaves and arrives without a kink.
        const glm::vec3 before = i >= 2 ? knots[i - 2] : 2.0f * knots[0] - knots[1];
        const glm::vec3 after = i + 1 < knots.size() ? knots[i + 1] : 2.0f * knots[i] - knots[i - 1];
        AddCatmullRomSpan(before, knots[i - 1], knots[i], after);
    }
}

void TweenPath::AddCatmullRomSpan(glm::vec3 before, glm::vec3 from, glm::vec3 to, glm::vec3 after) {
    for (int step = 1; step < resolution; ++step) {
        const float s = static_cast<float>(step) / static_cast<float>(resolution);
        AddSample(CatmullRom(before, from, to, after, s));
    }
    AddSample(to);  // exactly, so the path passes through every point
}

void TweenPath::AddSample(glm::vec3 point) {
    const float run = samples.empty() ? 0.0f : distances.back() + glm::distance(samples.back(), point);
    samples.push_back(point);
    distances.push_back(run);
}

glm::vec3 TweenPath::PointAt(float fraction) const {
    if (samples.empty()) return glm::vec3(0.0f);
    const float total = distances.back();
    // A zero total covers a path without points, whose sole sample is the start.
    if (fraction >= 1.0f || total <= 0.0f) return samples.back();
    if (fraction <= 0.0f) return samples.front();
    const float along = fraction * total;
    // Finds the first sample strictly beyond the distance, so repeated points, which share a
    // distance, are passed over. With distances 0, 3, 10 and fraction 0.5, along is 5, index is 2
    // and s = (5 - 3) / 7, about 0.29.
    const auto next = std::upper_bound(distances.begin(), distances.end(), along);
    const auto index = static_cast<std::size_t>(next - distances.begin());
    // Rounding can put along at the total, and then no sample lies beyond it.
    if (index >= samples.size()) return samples.back();
    const float segmentStart = distances[index - 1];
    const float segmentLength = distances[index] - segmentStart;
    const float s = segmentLength > 0.0f ? (along - segmentStart) / segmentLength : 0.0f;
    return glm::mix(samples[index - 1], samples[index], s);
}

}  // namespace engine
