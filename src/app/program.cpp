#include "app/program.h"

namespace purlane {

int RunProgram(int, char**) { return 0; }

}  // namespace purlane
