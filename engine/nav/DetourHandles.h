#pragma once

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

// Detour objects come from its own allocators and must go back to them.
struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
struct NavMeshQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
};

using NavMeshHandle = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavMeshQueryHandle = std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter>;
using CrowdHandle = std::unique_ptr<dtCrowd, CrowdDeleter>;

}  // namespace engine
