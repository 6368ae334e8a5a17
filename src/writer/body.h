#pragma once
// The lower back or front, from the cast-on up to where the section's own
// shoulder or neck text takes over; the same services for both pieces.

#include <ostream>

#include "pattern/session.h"

namespace purlane {

void WriteLowerBody(std::ostream& out, const Session& session, Piece piece);

}  // namespace purlane
