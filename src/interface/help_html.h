// Help files converted to HTML pages in the help folder, following their links.
#pragma once

// Converts base.ext of the help folder into base.<file_ext> there (def.aux of the help folder names
// file_ext, link_prefix and link_suffix), between copies of the header and footer files; "%t" in the
// header becomes base. Without overwrite an existing page ends with false. With recurse every linked
// file is converted too, each once, without overwrite. True otherwise, also when the input cannot be
// read; false when the page could not be written (an older page then stays as it was).
bool help_file_to_html(const char* header, const char* footer, const char* base, const char* ext,
                       bool overwrite, bool recurse);
