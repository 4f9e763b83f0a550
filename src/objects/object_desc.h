// The names of objects.
#pragma once

struct object_type;

#define OBJECT_DESC_SIZE 80

// The object's name in buf (OBJECT_DESC_SIZE characters), with an article when pref is set; mode 3
// is the full form.
void object_desc_buf(char* buf, const object_type* o_ptr, int pref, int mode);
