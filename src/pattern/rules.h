#pragma once
// The pattern's rules of thumb, each in one place: the calculation knits by
// them and the garment's shape draws by them, so that the two cannot drift.

#include <string_view>

#include "garment/records.h"

namespace purlane {

// The ribbing is a tenth of the body's length from the underarm to the top of
// the shoulder (hem to underarm, armhole depth and shoulder slope); the
// sleeve's cuff is knitted on as many rows.
inline constexpr Real kRibShareOfBody = 0.1;

// The back neck rises over this share of the shoulder slope's rows.
inline constexpr Real kBackNeckLiftShare = 0.8;

// A crew neck is as deep as half the back neck width in rows, and a row and a
// half more for a child (a row and three quarters for everyone else).
inline constexpr Real kCrewDepthShareOfNeck = 0.5;
inline constexpr Real kChildCrewExtraRows = 1.5;
inline constexpr Real kCrewExtraRows = 1.75;
inline bool IsChildSize(std::string_view sizeCode) {
  return !sizeCode.empty() && sizeCode.front() == 'C';
}
inline Real CrewDepthExtraRows(std::string_view sizeCode) {
  return IsChildSize(sizeCode) ? kChildCrewExtraRows : kCrewExtraRows;
}

// A set-in armhole loses its stitches in three parts: one (and what is left
// over) bound off, one decreased on every row, one on every other row. The
// cap begins the same way.
inline constexpr int kArmholeParts = 3;

// The U, the V and the placket begin this many rows above the end of the
// armhole shaping.
inline constexpr int kDeepNeckRowsAboveArmhole = 2;

// A set-in cap's top is a fifth of the upper arm, and its last two bind-offs
// (four stitches at the start of each of the last two rows) are on either side
// of it.
inline constexpr Real kCapTopDivisor = 5;
inline constexpr int kCapTopBindOffStitches = 4;
inline constexpr int kCapTopBindOffRows = 2;

// A raglan binds off half an inch at each underarm edge at the start of two
// rows, on the body and on the sleeve alike, so that about an inch lies flat
// under the arm where they meet. Its decreases then run at both edges from
// there to the neck, as deep as a set-in body's armhole and shoulder slope
// together, so that a raglan is as long as the other bodies.
inline constexpr Real kRaglanUnderarmBindOff = 0.5;
// A raglan sleeve's top, straight across and part of the neckline, is an
// eighth of the upper arm: about two inches on a grown-up's sleeve.
inline constexpr Real kRaglanSleeveTopDivisor = 8;
// Each side of a raglan front keeps this many stitches at the top, taken off
// with the neck, so that its raglan and neck decreases never meet on an
// empty needle.
inline constexpr int kRaglanFrontTopStitches = 2;
// On a raglan the U, the V and the placket begin this share of the raglan's
// rows above its bind-off, about where a set-in armhole's shaping ends, so
// that the deep necks are as deep on every body.
inline constexpr Real kRaglanDeepNeckShare = 0.25;

// A set-in cap's edge, all round its curve and top, is as long as the armhole
// of back and front together, within about an inch: that much eases in as the
// sleeve is set in; a longer cap puckers, a shorter one pulls across the
// shoulder. Knitting practice, in inches.
inline constexpr Real kCapEase = 1.0;

// The most by which two other edges sewn together may differ and still be
// eased in as the seam is sewn (a dropped sleeve's top against its opening),
// in inches: as for a cap.
inline constexpr Real kSeamEase = kCapEase;

// A cardigan's front bands are as wide as its neckband is deep, so that the
// two meet square at the neck; they overlap, button band under buttonhole
// band, so that each front is cast on for half the front less half a band.
// A band knitted as long as its edge flares once sewn on: knitters knit it
// about a twentieth shorter and ease the edge in to it.
inline constexpr Real kFrontBandShortening = 0.95;
// The first button and the last stand half an inch from the band's ends, as
// the placket's buttonholes do, and the rest evenly between, about three
// inches apart on a grown-up's cardigan and two on a child's, as in knitting
// practice; never fewer than two.
inline constexpr Real kButtonFromBandEnd = 0.5;
inline constexpr Real kButtonSpacing = 3.0;
inline constexpr Real kChildButtonSpacing = 2.0;
inline constexpr int kFewestButtons = 2;
// The trade's convention: a woman's cardigan buttons right over left, its
// buttonholes on the right front; a man's left over right. A child's follows
// the woman's, and so does a garment of no standard size.
inline bool ButtonholesOnWearersRight(std::string_view sizeCode) {
  return sizeCode.empty() || sizeCode.front() != 'M';
}

}  // namespace purlane
