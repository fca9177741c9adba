/*
 * Holds the one definition behind the header's extern; a second would break linking.
 */
#include "ui/settings.h"

Settings settings;
