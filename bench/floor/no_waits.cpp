// For the start-up benchmark: preloaded into the program (LD_PRELOAD), so
// that its required waits (the title's pause, the chirp's steps, a window
// growing) pass at once and what is timed is the work of starting. Every
// sleep returns at once, as if its time had passed.
#include <time.h>

extern "C" {

int nanosleep(const struct timespec*, struct timespec* rem) {
    if (rem) *rem = timespec{};
    return 0;
}

int clock_nanosleep(clockid_t, int, const struct timespec*, struct timespec* rem) {
    if (rem) *rem = timespec{};
    return 0;
}

}  // extern "C"
