// Labels of pack and equipment slots.
#include "objects/item_labels.h"

#include "player/player_type.h"

char index_to_label(int i) {
    return static_cast<char>(i < INVEN_WIELD ? 'a' + i : 'a' + (i - INVEN_WIELD));
}
