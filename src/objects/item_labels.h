// Labels of pack and equipment slots.
#pragma once

// 'a' + i for pack slots, 'a' + (i - INVEN_WIELD) for equipment slots.
char index_to_label(int i);
// The pack slot of a lower-case label (below 24, holding an object), else -1.
int label_to_inven(int c);
// The equipment slot of a label ('a' and above, below 52, holding an object), else -1.
int label_to_equip(int c);
