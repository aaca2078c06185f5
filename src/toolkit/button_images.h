// The images of the icon buttons and the message-box symbols, loaded once
// from GRBUTTNS.DAT into ButtonImages and put on the screen by slot.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

// Loads the whole table. A missing file, a wrong identification, a file cut
// short or one holding more than the table are all a damaged install: the
// program ends with fatal error 100, naming the file and what is wrong with
// it, and the table is left as it was.
void LoadGraphicalButtons(Toolkit& tk, const std::string& path);

// The same for the file's bytes, read already from the native path.
void LoadGraphicalButtonBytes(Toolkit& tk, std::string_view bytes, const std::string& path);

// Puts image `slot` with its top-left corner at (x, y), replacing the
// pixels under it.
void PutImage(Toolkit& tk, int slot, int x, int y);

}  // namespace toolkit
