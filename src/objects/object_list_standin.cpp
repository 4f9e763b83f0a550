// Stand-ins until the object subsystem keeps its list: no object is ever made, so there is nothing to
// compact or delete.
#include "objects/object_list.h"

s16 o_max = 1;
s16 o_cnt = 0;

void compact_objects(int) {}
void wipe_o_list() { o_max = 1; o_cnt = 0; }
void delete_object(int, int) {}
