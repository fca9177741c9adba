// The archive step as the program takes it: in the data directory, with the
// user told when it fails.
#pragma once

#include <cstdint>
#include <string>

// The player's archive step. True when a line moved; otherwise "Cannot
// archive old data... file error" has been shown for 2 s (or, when one of his
// files is past the read limit, what ScoreFileTooLarge says).
bool ArchiveOldestScore(std::int32_t clocknum);
// When the score file at `path` holds more than kMaxScoreFileBytes (which no
// reader takes), says so for 3 s ("1234.DAT is larger than 16 MB - not
// read") and returns true.
bool ScoreFileTooLarge(const std::string& path);
// At start-up (the data directory locked first, so a record in FRLBACK.TMP is
// always one a crash left): finishes an archive step cut short. True when
// nothing is left to finish.
bool RecoverArchiveStep();
