#include "pattern/needles.h"

namespace purlane {

NeedleRange CentreNeedles(int) { return {}; }  // placeholder

}  // namespace purlane
