#include "pattern/needles.h"
