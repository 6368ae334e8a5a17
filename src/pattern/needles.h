#pragma once
// Blocks of needles centred on the "0" mark of the bed (there is no needle 0).

#include "pattern/figures.h"

namespace purlane {

// The ends of a block of `count` needles centred on "0", the extra needle of an
// odd count on the left: 101 -> n[-51..50]. Counts below 2 have no such block:
// 1 gives -1..-1, 0 or less gives 0..0.
NeedleRange CentreNeedles(int count);

}  // namespace purlane
