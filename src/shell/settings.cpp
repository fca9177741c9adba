/*
 * Defines the one settings object that the program's parts share.
 */
#include "shell/settings.h"

Settings settings;
