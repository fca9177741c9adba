// What the user is told of a score file the program cannot take.
#pragma once

#include <string>

// When the score file at `path` holds more than kMaxScoreFileBytes (which no
// reader takes), says so for 3 s ("1234.DAT is larger than 16 MB - not
// read") and returns true.
bool ScoreFileTooLarge(const std::string& path);
