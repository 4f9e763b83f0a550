// Naming an object in words: the cleaned text of a wish or a request, and the object it names.
#pragma once

// Lowercases text in place and writes to out (at least as large) the text without leading, trailing
// or repeated blanks.
void clean_wish_text(char* text, char* out);
struct object_type;
// The object whose full name the cleaned text is; TRUE with it prepared in *o, FALSE when none.
bool wish_match_object(const char* text, object_type* o);
