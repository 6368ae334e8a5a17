#pragma once
// F3 with the picture's surroundings passed in, so the chooser can be run
// against any view and printer.

#include "app/services.h"
#include "pictures/drawing_services.h"

namespace purlane {

// The picture chooser: Enter draws the highlighted piece, then `redraw` draws
// the page beneath again; Esc closes it.
Keystroke ShowGarmentPictures(PageContext& context, PictureSurroundings& around,
                              const RedrawPage& redraw);

// How the program shows and prints pictures: a window on the desktop when the
// pages are on a real terminal and a display answers, else the terminal itself.
PictureSurroundings ProgramPictureSurroundings(PageContext& context);

}  // namespace purlane
