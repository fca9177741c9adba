// Stand-ins, until their own files are in, for what start-up calls in the
// set-up file, the master files and the help viewer: each does nothing, so the
// program starts on its defaults with empty lists. The real definitions replace
// these at link time.
#include "shell/spine_deps.h"

__attribute__((weak)) void LoadSetup() {}
__attribute__((weak)) void ReadMemberFile() {}
__attribute__((weak)) void ReadCourseFile() {}
__attribute__((weak)) void install_help_viewer() {}
