// The item prompt: choosing a pack, equipment or floor item by label, tag or RETURN, with its lists.
#pragma once

#include "foundation/types.h"
#include "objects/inventory_lists.h"

// The candidate list is shown, and which list the prompt is on (USE_EQUIP, USE_INVEN or USE_FLOOR).
extern s16 command_list_shown;
extern s16 command_list_mode;
// Toggled by "$" in the prompt (mode 16); the destroy command reads it.
extern byte make_quick_rule;
// "@" in USE_EXTRA mode names the item through this callback.
extern bool (*get_item_extra_hook)(int* item);
extern const char* get_item_extra_prompt;

bool confirm_item(const char* verb, int item);
// False when an inscription's "!" mark for this command (or "!*") is not confirmed.
bool verify_item_inscription(int item);
bool item_slot_allowed(int slot);
// The first slot whose inscription holds "@tag" or "@" + the command key + tag.
bool find_item_tag(int* slot, int tag);
bool get_item_aux(int* item, const char* prompt, const char* none, int mode);
// The prompt over the objects the tester lets through (it becomes item_tester_hook): the object chosen
// and its index in *item, or null when none was.
object_type* choose_item_object(bool (*tester)(const object_type*), int* item, const char* prompt,
                                const char* none, int mode);
bool item_prompt(int* item, const char* prompt, const char* none, int mode);
