// Browsing a school book or a spell carrier: its list, and a spell's description by letter.
#pragma once

#include "objects/object_type.h"

// Shows the book's list until Escape; a letter of the list shows that spell's description.
void browse_school_book(int book, int pval, object_type* o_ptr);
// A school book or a carrier holding a spell is browsed; other books show nothing.
void do_cmd_browse_aux(object_type* o_ptr);
