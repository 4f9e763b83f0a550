// Stand-ins until enchanting, identifying and recharging are built: no item is chosen.
#include "magic/item_magic.h"

bool enchant_spell(int, int, int, int) { return false; }
bool ident_spell() { return false; }
bool identify_fully() { return false; }
bool recharge(int) { return false; }
