#include "writer/instructions.h"
