#pragma once

#include <string>
#include <vector>

#include "game/content/ContentError.h"

// What the validators share: reporting a broken rule, and the rules every named list keeps.
class ContentCheck {
public:
    explicit ContentCheck(std::vector<ContentError>& errors) : errors(errors) {}

    void Report(const std::string& file, const std::string& pointer, std::string message);
    // Every entry of `names` (the "name" of the entries of the array at `pointer`) is given and
    // used once.
    void UniqueNames(const std::string& file, const std::string& pointer,
                     const std::vector<std::string>& names, const char* key = "name");
    // `value` lies within [low, high]; `what` describes it in the message.
    void InRange(const std::string& file, const std::string& pointer, int value, int low, int high,
                 const char* what);

private:
    std::vector<ContentError>& errors;
};
