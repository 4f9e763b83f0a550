// The automatizer: rules the module's scripts run on the pack and the floor.
#pragma once

// Runs the rules on the objects of the player's grid.
void apply_automatizer_floor();
// The quick-rule prompt of the destroy command, for the destroyed object.
struct object_type;
void apply_automatizer_quick_rule(object_type* o_ptr);

// Applies the automatizer's rules to the pack.
void apply_automatizer_pack();

// The automatizer's editor of rules (the options menu's "(T) Automatizer").
void do_cmd_automatizer();
