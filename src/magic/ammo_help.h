// Two operations no command offers yet: branding the first plain ammunition in the pack, and calling
// friendly monsters for help.
#pragma once

// Brands the first plain stack of ammunition (bolts only, or any) with fire (kind 1), frost (kind 2)
// or either at random (any other kind).
void brand_ammo(int kind, bool bolts_only);
// Calls friends of the summon type near the player.
void summon_help(int type);
