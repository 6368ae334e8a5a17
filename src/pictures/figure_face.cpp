#include "pictures/figure_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace purlane {
namespace {

constexpr const char* kFace = "DejaVu Sans";
// The face itself, from fonts-dejavu-core: opened directly, it spares a
// drawing fontconfig's reading of its whole configuration to find it.
constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

FigureFace::FigureFace() {
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, kFaceFile, 0, &face) == 0) {
    face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
    // cairo gives the FreeType face back when it lets go of its own.
    static const cairo_user_data_key_t kOwner{};
    if (cairo_font_face_set_user_data(face_, &kOwner, face, [](void* held) {
          FT_Done_Face(static_cast<FT_Face>(held));
        }) != CAIRO_STATUS_SUCCESS)
      FT_Done_Face(face);
  } else {
    face_ = cairo_toy_font_face_create(kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
}

FigureFace::~FigureFace() {
  cairo_font_face_destroy(face_);
  cairo_debug_reset_static_data();
  FcFini();
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

double TextWidth(const FigureFace& face, const std::string& text, double size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  face.Use(cr);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return extents.x_advance;
}

}  // namespace purlane
