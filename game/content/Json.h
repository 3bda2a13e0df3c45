#pragma once

#include <nlohmann/json.hpp>

// Content documents keep their key order, so that a rewritten file reads like the authored one.
using Json = nlohmann::ordered_json;
