#pragma once

#include <memory>
#include <string>

class GameContent;

// The game's own content for the benchmarks, which run with no content folder of their own.
namespace bench_content {

// The game's content folder beside this one, unless $MERGEFRONT_CONTENT names another.
std::string Dir();
// Null, with the first error in `error`, when the content does not load.
std::unique_ptr<GameContent> Load(std::string& error);

}  // namespace bench_content
