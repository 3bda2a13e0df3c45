#pragma once

#include <string>

// One problem in the authored content, e.g.
// formations.json: /forms/3/dataList/0/cellIndex: 41 is not a cell of board "small_5x5" (25 cells)
struct ContentError {
    std::string file;     // file name within the content folder
    std::string pointer;  // JSON pointer of the offending value
    std::string message;  // the rule that is broken

    // A problem with a whole file (it cannot be opened) has no pointer.
    std::string ToString() const { return file + ": " + (pointer.empty() ? "" : pointer + ": ") + message; }
};
