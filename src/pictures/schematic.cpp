#include "pictures/schematic.h"

#include <cmath>
#include <cstdio>

#include "pattern/design.h"

namespace purlane {

namespace {

bool GaugesSet(const GarmentInfo& g) {
  // An infinite gauge would pass the test against 0, hence the finiteness checks.
  return std::isfinite(g.StitchGauge) && std::isfinite(g.RowGauge) && g.StitchGauge > 0 &&
         g.RowGauge > 0;
}

enum class Unit { Stitches, Rows };

// Where a span of the shape is marked, and with what figures.
class Marks {
 public:
  Marks(Schematic& s, bool counted) : s_(s), counted_(counted) {}

  // Appends a dimension with its texts already made, so the drawing's unit must be set beforehand.
  // The reference returned points into the vector and holds only until the next Add, which may
  // move the elements.
  Dimension& Add(DimensionPlace place, const Span& span, Unit unit, int lane = 0) {
    Dimension d;
    d.Place = place;
    d.From = span.From;
    d.To = span.To;
    d.At = lane;
    d.Length = span.Length();
    d.Figure = FigureText(d.Length, s_.Unit);
    if (counted_) d.Count = CountText(span.Count, unit);
    s_.Dimensions.push_back(d);
    return s_.Dimensions.back();
  }

 private:
  static std::string CountText(int count, Unit unit) {
    const bool one = count == 1;
    return std::to_string(count) +
           (unit == Unit::Stitches ? (one ? " st" : " sts") : (one ? " row" : " rows"));
  }

  Schematic& s_;
  bool counted_;
};

// Width, the heights up the sides, the shoulder and the back neck width: the
// marks back and front share.
void MarkBody(Marks& marks, const PieceShape& p) {
  marks.Add(DimensionPlace::Below, p.Width, Unit::Stitches);
  marks.Add(DimensionPlace::Left, p.Rib, Unit::Rows);
  marks.Add(DimensionPlace::Left, p.ToUnderarm, Unit::Rows);
  marks.Add(DimensionPlace::Right, p.Armhole, Unit::Rows);
  marks.Add(DimensionPlace::Right, p.Slope, Unit::Rows);
  marks.Add(DimensionPlace::Above, p.BackNeck, Unit::Stitches);
  // A shoulder of no length gets no mark, rather than a line reading 0.
  if (p.Shoulder.Length() > 0) marks.Add(DimensionPlace::Above, p.Shoulder, Unit::Stitches);
}

void MarkFront(Marks& marks, const PieceShape& p) {
  MarkBody(marks, p);
  // Lane 1 puts the neck and the placket one line further out than the armhole and the slope,
  // which take lane 0 on the same side.
  marks.Add(DimensionPlace::Right, p.NeckDepth, Unit::Rows, 1);
  if (p.Placket.Length() > 0) marks.Add(DimensionPlace::Right, p.Placket, Unit::Rows, 1);
}

void MarkSleeve(Marks& marks, const PieceShape& p, bool setIn) {
  marks.Add(DimensionPlace::Below, p.Width, Unit::Stitches);
  Dimension& across =
      marks.Add(setIn ? DimensionPlace::Inside : DimensionPlace::Above, p.UpperArm, Unit::Stitches);
  // For an Inside mark At is a height and not a lane, so the 0 that Add stored is replaced here,
  // before another Add can invalidate the reference.
  if (setIn) across.At = p.UpperArmAt;
  marks.Add(DimensionPlace::Left, p.Rib, Unit::Rows);
  marks.Add(DimensionPlace::Left, p.ToUnderarm, Unit::Rows);
  if (setIn) {
    marks.Add(DimensionPlace::Right, p.Cap, Unit::Rows);
    marks.Add(DimensionPlace::Above, p.Top, Unit::Stitches);
  }
}

}  // namespace

PictureSource PictureOf(const Design& design) {
  return {design.Garment, design.Sizes, ShapeOf(design)};
}

PictureSource UnknittablePicture(const GarmentInfo& garment, const Measurements& sizes) {
  return {garment, sizes, ShapeFromMeasurements(garment, sizes)};
}

PictureSource PictureOf(const OutcomeOf<Design>& design, const GarmentInfo& garment,
                        const Measurements& sizes) {
  return design ? PictureOf(design.Value()) : UnknittablePicture(garment, sizes);
}

PictureSource PictureOf(const Session& session) {
  return PictureOf(DesignOf(session), session.Garment, session.Sizes);
}

Outcome CheckDrawable(Piece piece, const PictureSource& source) {
  const Schematic s = DrawingOf(piece, source);
  const bool sleeve = piece == Piece::Sleeve;
  if (!(s.HalfWidth > 0 && std::isfinite(s.HalfWidth))) {
    return Outcome::Failure(
        sleeve ? "The sleeve has no width: the wrist and the sleeve at the underarm are 0."
               : "The body has no width: Chest plus Chest Ease is 0 or less.");
  }
  if (!(s.Height > 0 && std::isfinite(s.Height))) {
    return Outcome::Failure(
        sleeve ? "The sleeve has no length: the sleeve to the underarm and the cap are 0."
               : "The body has no length: its measurements from the hem up are 0.");
  }
  return Outcome::Success();
}

Schematic DrawingOf(Piece piece, const PictureSource& source, LengthUnit unit) {
  const GarmentShape& shape = source.Shape;
  const GarmentInfo& garment = source.Garment;
  const PieceShape& p = shape.Of(piece);
  Schematic s;
  s.Piece = piece;
  s.Unit = unit;
  s.RightHalf = p.RightHalf;
  s.HalfWidth = p.HalfWidth;
  s.Height = p.Height;
  s.Counted = shape.Counted;
  if (!s.Counted)
    s.Note = GaugesSet(garment) ? "No stitch or row counts: F4 says why it cannot be knitted."
                                : "No stitch or row counts: the gauges must be more than 0.";
  // The top of the ribbing.
  s.Details.push_back({{p.Width.From, p.Rib.To}, {p.Width.To, p.Rib.To}});
  Marks marks(s, s.Counted);
  switch (piece) {
    case Piece::Back: MarkBody(marks, p); break;
    case Piece::Front: MarkFront(marks, p); break;
    case Piece::Sleeve:
      MarkSleeve(marks, p, garment.BodyStyle != BodyStyle::DroppedShoulder);
      break;
    case Piece::Finishing: break;  // no picture of its own
  }
  return s;
}

}  // namespace purlane
