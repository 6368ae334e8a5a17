#pragma once
// Needles of the bed, counted outward from the "0" mark (there is no needle 0),
// and blocks of them.

#include "pattern/figures.h"

namespace purlane {

// The ends of a block of `count` needles centred on "0", the extra needle of an
// odd count on the left: 101 -> n[-51..50]. Counts below 2 have no such block:
// 1 gives -1..-1, 0 or less gives 0..0.
NeedleRange CentreNeedles(int count);

// The number of needles between two ends, counting none for the "0" mark.
int NeedleCount(int left, int right);

// A needle `by` places to the right (left when negative), stepping over the
// "0" mark, where there is no needle.
int MoveNeedle(int needle, int by);

}  // namespace purlane
