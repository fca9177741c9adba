/*
 * Defines league with static storage, so it lasts until the program ends.
 */
#include "data/records.h"

League league;
