// Labels of pack and equipment slots.
#pragma once

// 'a' + i for pack slots, 'a' + (i - INVEN_WIELD) for equipment slots.
char index_to_label(int i);
