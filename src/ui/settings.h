// The program's one set of settings, in force from start-up to exit.
#pragma once

#include "data/settings.h"

extern Settings settings;
