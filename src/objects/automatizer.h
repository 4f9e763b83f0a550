// The automatizer: the player's object rules, which the module's scripts keep and apply, run on the
// player's grid and on the pack; the rule editor and the quick rule of the destroy command.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

struct object_type;

// Saved with the game; while clear no rule runs.
extern bool8 automatizer_enabled;

// The clause types offered when a clause is added, in their order.
#define AUTOMATIZER_RULE_TYPES 19
extern const char* const automatizer_rule_types[AUTOMATIZER_RULE_TYPES + 1];

// Runs the rules on each object on the player's grid.
void apply_automatizer_floor();
// Runs the rules on the pack until a pass changes nothing, at most 100 passes.
void apply_automatizer_pack();

// The quick-rule prompt for the object: a destroy rule when destroy, else a pick-up rule.
void automatizer_quick_rule(object_type* o_ptr, bool destroy);

// Runs the rules file dir/file (skipped silently when missing) with only the scripts' rule_node and
// automatizer_add_rule in reach; TRUE when the file was there.
bool automatizer_load_rules(const char* dir, const char* file);

// The rule editor screen.
void do_cmd_automatizer();
// The names of the scripts' rules, in order.
std::vector<std::string> automatizer_rule_names();
// The clause type chooser: an index into automatizer_rule_types, or -1.
int automatizer_choose_rule_type();
// Keeps the selection inside a list of count entries and visible in a box of height rows, wrapping at
// both ends.
void automatizer_scroll_list(int* first, int* current, int count, int height);
