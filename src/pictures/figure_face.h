#pragma once
// The face the true-size drawings set their figures in, DejaVu Sans, and the
// width of a text in it.

#include <cairo.h>

#include <string>

// FreeType's library handle, without its headers.
struct FT_LibraryRec_;

namespace purlane {

// The figures' face for one drawing; fontconfig's choice for the family only
// where the file is missing.
class FigureFace {
 public:
  FigureFace();
  FigureFace(const FigureFace&) = delete;
  FigureFace& operator=(const FigureFace&) = delete;
  // The fonts cairo and fontconfig keep for later drawings are given back
  // too: a run draws one, and the leak checker then sees nothing held.
  ~FigureFace();
  void Use(cairo_t* cr) const { cairo_set_font_face(cr, face_); }

 private:
  FT_LibraryRec_* library_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
};

// A context on nothing, to measure texts with before there is a sheet.
double TextWidth(const FigureFace& face, const std::string& text, double size);

}  // namespace purlane
