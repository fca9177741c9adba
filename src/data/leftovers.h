// What an interrupted run may leave in a data directory besides the league's
// files: the temporary of a whole-file rewrite ("<file>.tmp", or
// "<file>.<pid>-<n>.tmp" when that name was taken). Cleared at start-up once
// the directory is locked, so no other copy can be writing one.
#pragma once

#include <string>
#include <vector>

// True for a temporary name this program makes for one of its own files:
// a master, team or set-up file, the deletion record, or a score file ("1234.DAT", "1234B.DAT").
bool IsOwnTemporary(const std::string& name);
// Deletes every such temporary in `dir` (a link under such a name is deleted
// itself, never what it points at). The names deleted.
std::vector<std::string> RemoveStrayTemporaries(const std::string& dir);
