#pragma once

#include <memory>
#include <string>

#include "engine/ui/PictureCatalog.h"

class GameContent;

namespace testsupport {

// The game's own content folder, as the tests and benchmarks read it.
class RealContent {
public:
    // The repository's content folder.
    static std::string Dir();
    // A fresh load of it; null, with the first error in `error`, when it does not load.
    static std::unique_ptr<GameContent> Load(std::string& error);
    // How the game draws its picture ids; empty when the content does not load (Load says why).
    static engine::PictureCatalog Pictures();
};

}  // namespace testsupport
