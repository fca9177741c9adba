/*
 * Dresses the active help window with sound, shadow and key hint.
 */
#include "shell/help_extras.h"

#include "kit/kit.h"
#include "ui/dialogs.h"

void AddHelpExtras() {
    OpenSound();
    wshadow(0x07);
    wmessage("[ Press <ESC> to EXIT ]", 1, 5, 0x4E);
}
