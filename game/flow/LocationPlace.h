#pragma once
// Where a level index lands in the level sequence: which authored location it plays, and whether
// it is one played again after the list ran out (the sequence went back to its reset index).
#include <string>

struct LocationPlace {
    int position = 0;      // the location's place in the sequence's list, from 0
    int count = 0;         // locations in the list (0 when no sequence is loaded)
    bool repeat = false;   // the index lies past the list
    int firstRepeated = 0; // the place play goes back to after the last location

    // Reads the level manager's sequence; an index it has no location for is place 0.
    static LocationPlace Of(int levelIndex);

    // `format` with "{n}" replaced by the location's number from 1, "{last}" by the number of the
    // last location and "{first}" by the first one played again.
    std::string Format(const std::string& format) const;
};
