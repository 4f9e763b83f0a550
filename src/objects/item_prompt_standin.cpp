// Stand-in until the item prompt is built: nothing can be chosen.
#include "objects/item_prompt.h"

#include "foundation/messages.h"

bool get_item_aux(int*, const char*, const char* none, int) {
    msg_print(none);
    return false;
}
