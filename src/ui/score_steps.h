// The archive step as the program takes it: in the data directory, with the
// user told when it fails.
#pragma once

#include <cstdint>

// The player's archive step. True when a line moved; otherwise "Cannot
// archive old data... file error" has been shown for 2 s.
bool ArchiveOldestScore(std::int32_t clocknum);
// At start-up (the data directory locked first, so a record in FRLBACK.TMP is
// always one a crash left): finishes an archive step cut short. True when
// nothing is left to finish.
bool RecoverArchiveStep();
