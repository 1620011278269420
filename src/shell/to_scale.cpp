/*
 * Defines the two global scale factors, both 1 until something assigns them.
 */
#include "shell/to_scale.h"

float TO_SCALE_WIDTH = 1.0F;
float TO_SCALE_HEIGHT = 1.0F;
