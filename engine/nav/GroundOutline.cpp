/*
 * Checks a ground outline and cuts it into triangles by clipping ears. TriangulateOutline first
 * asks FirstFault for an objection and stops if there is one. It then walks a ring of corner
 * indices, put in counter-clockwise order, and removes one corner at a time until two are left.
 * The outline itself is never changed, and a failed result carries an error and no indices.
 */
#include "engine/nav/GroundOutline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/core.h>

namespace engine::nav {

namespace {

constexpr float kAreaEpsilon = 1e-6f;

// Twice the signed area of triangle o-a-b: positive when counter-clockwise.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum with j trailing i by one corner, starting at the closing edge; positive when
// counter-clockwise. The square (0,0), (1,0), (1,1), (0,1) sums to 2, which gives an area of 1.
float SignedArea(const std::vector<glm::vec2>& outline) {
    float twice = 0.0f;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        twice += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    }
    return twice * 0.5f;
}

bool OnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    return std::abs(Cross(a, b, p)) <= kAreaEpsilon && p.x >= std::min(a.x, b.x) &&
           p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    // A proper crossing: each segment has its ends strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // What remains is touching, where an end of one segment lies on the other; this also catches
    // overlap along one line.
    return OnSegment(a, c, d) || OnSegment(b, c, d) || OnSegment(c, a, b) || OnSegment(d, a, b);
}

// Any two edges that do not share a corner touching each other.
bool CrossesItself(const std::vector<glm::vec2>& outline) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge shares corner 0
            if (SegmentsMeet(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return true;
        }
    }
    return false;
}

std::string FirstFault(const std::vector<glm::vec2>& outline) {
    if (outline.size() < 3) return fmt::format("needs at least 3 corners, has {}", outline.size());
    // Must come before the geometric checks: comparisons with NaN are false, so a NaN corner would
    // slip through them.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y)) {
            return fmt::format("corner {} is not a finite point", i);
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t next = (i + 1) % outline.size();
        if (outline[i] == outline[next]) return fmt::format("corners {} and {} are the same point", i, next);
    }
    if (std::abs(SignedArea(outline)) < kAreaEpsilon) return "encloses no area";
    if (CrossesItself(outline)) return "has edges that cross each other";
    return {};
}

// Needs a counter-clockwise ring, where a left turn marks a convex corner. A ring corner on the
// triangle's border counts as inside and blocks the ear.
bool IsEar(const std::vector<glm::vec2>& outline, const std::vector<int>& ring, std::size_t at) {
    const std::size_t n = ring.size();
    const glm::vec2 a = outline[ring[(at + n - 1) % n]];
    const glm::vec2 b = outline[ring[at]];
    const glm::vec2 c = outline[ring[(at + 1) % n]];
    if (Cross(a, b, c) <= kAreaEpsilon) return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == at || k == (at + 1) % n || k == (at + n - 1) % n) continue;
        const glm::vec2 p = outline[ring[k]];
        if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) return false;
    }
    return true;
}

}  // namespace

OutlineTriangles TriangulateOutline(const std::vector<glm::vec2>& outline) {
    OutlineTriangles result;
    result.error = FirstFault(outline);
    if (!result.error.empty()) return result;

    std::vector<int> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Only the ring is reversed, so the indices still refer to the caller's corner order.
    if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());

    // Each pass drops one corner. A counter-clockwise unit square starting at (0,0) yields 3,0,1,
    // leaving the ring 1,2,3, which yields 3,1,2.
    while (ring.size() > 2) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t at = 0; at < n && !clipped; ++at) {
            const int prev = ring[(at + n - 1) % n];
            const int next = ring[(at + 1) % n];
            const float turn = Cross(outline[prev], outline[ring[at]], outline[next]);
            if (std::abs(turn) <= kAreaEpsilon) {
                ring.erase(ring.begin() + std::ptrdiff_t(at));  // a corner on a straight edge adds nothing
                clipped = true;
            } else if (IsEar(outline, ring, at)) {
                result.indices.insert(result.indices.end(), {prev, ring[at], next});
                ring.erase(ring.begin() + std::ptrdiff_t(at));
                clipped = true;
            }
        }
        // A whole round without a removal would repeat forever, so the triangles gathered so far
        // are dropped.
        if (!clipped) {
            result.indices.clear();
            result.error = "could not be split into triangles";
            return result;
        }
    }
    return result;
}

}  // namespace engine::nav
