#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PathType { Linear, CatmullRom };

// A path through points, flattened into a polyline with its running length so that a fraction of the
// way maps to a point at that fraction of the length: the motion is uniform along the curve.
class TweenPath {
public:
    TweenPath(std::vector<glm::vec3> points, PathType type, int resolution);

    // Flattens the path from start through the given points; called once, when the tween starts.
    void Build(glm::vec3 start);
    // The point at this fraction (0..1) of the length; exactly the last point at 1.
    glm::vec3 PointAt(float fraction) const;

    glm::vec3 FirstPoint() const { return samples.front(); }
    glm::vec3 LastPoint() const { return samples.back(); }
    // Moves every given point by offset (for paths relative to where the tween starts).
    void Offset(glm::vec3 offset);

private:
    void AddCatmullRomSpan(glm::vec3 before, glm::vec3 from, glm::vec3 to, glm::vec3 after);
    void AddSample(glm::vec3 point);

    std::vector<glm::vec3> points;
    PathType type;
    int resolution;
    std::vector<glm::vec3> samples;
    std::vector<float> distances;  // running length at each sample
};

}  // namespace engine
