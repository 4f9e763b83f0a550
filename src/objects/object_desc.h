// Object names: the one-line name of an object at a detail level, as the player knows it.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// Callers give room for this many characters; a name holds at most one less.
#define OBJECT_NAME_SIZE 80

// The pseudo-sense word of each SENSE_ value (SENSE_UNCURSED's is empty).
#define SENSE_DESC_COUNT 11
// Scripts may give a value another word.
extern const char* sense_desc[SENSE_DESC_COUNT];

// pref > 0: articles, counts and plurals; 0: no article or count; < 0: no article nor plural on "&"
// patterns. mode 0 the name only; 1 combat values and experience; 2 charges and pval text; 3 the notes
// in braces. buf has room for OBJECT_NAME_SIZE characters.
void object_desc_buf(char* buf, object_type* o_ptr, int pref, int mode);
// The name as if the object were identified and its kind known; the object and kind are left as found.
void object_desc_store(char* buf, object_type* o_ptr, int pref, int mode);

// Writers into buf of size bytes at pos: each returns the position after what it wrote, stops at the
// end of the buffer and keeps the text terminated.
int desc_put_char(char* buf, int size, int pos, char c);
int desc_put_str(char* buf, int size, int pos, const char* s);
int desc_put_num(char* buf, int size, int pos, s32 n);
int desc_put_signed(char* buf, int size, int pos, s32 n);
