#pragma once
// Drawing a picture file (PNG, JPEG, BMP ...) over a window, as the key pages
// show the radio pictures of the "pic" folder.
#include <string>

class QWidget;

// Loads the picture file at path and draws it into window with its top-left
// corner at (x, y), stretched to the width and height of the window's
// rectangle. The drawing becomes the window's background, so it stays when
// the window repaints; children are drawn over it. False, leaving the window
// as it was, when the window is null or empty or the file cannot be read or
// is no picture.
bool DrawPictureFile(QWidget* window, const std::u16string& path, int x, int y);
