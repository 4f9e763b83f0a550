// The info arrays, their counts, heads and string blocks: defined once here, filled by the loaders.
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"

// Gives the storage that the loaders fill and the rest of the engine reads: counts, cache heads,
// record arrays and the blocks of names and texts that go with them. As globals they start as zero
// and NULL, and the start-up leans on that: the reference check skips an array whose records are
// not in memory.
u16 max_s_idx, max_ab_idx;
header s_head, ab_head;
skill_type* s_info;
ability_type* ab_info;
char *s_name, *s_text, *ab_name, *ab_text;

// The history and meta-class counts have no head of their own here.
u16 max_rp_idx, max_rmp_idx, max_c_idx, max_mc_idx;
s32 max_hist_idx;
header rp_head, rmp_head, c_head;
player_race* race_info;
player_race_mod* race_mod_info;
player_class* class_info;
char *rp_name, *rp_text, *rmp_name, *rmp_text, *c_name, *c_text;
hist_type* bg;
meta_class_type* meta_class_info;
s16* meta_class_lists;
s32* gen_skill_base;
s16* gen_skill_mod;
byte* gen_skill_basem;
byte* gen_skill_modm;

u16 max_k_idx, max_a_idx, max_e_idx, max_ra_idx, max_set_idx, max_al_idx;
header k_head, a_head, e_head, ra_head, set_head, al_head;
object_kind* k_info;
artifact_type* a_info;
ego_item_type* e_info;
randart_part_type* ra_info;
randart_gen_type* ra_gen;
set_type* set_info;
alchemist_recipe* al_info;
char *k_name, *k_text, *a_name, *a_text, *e_name, *e_text, *set_name, *set_text, *al_name, *al_text;

u16 max_r_idx, max_re_idx;
header r_head, re_head;
monster_race* r_info;
monster_ego* re_info;
char *r_name, *r_text, *re_name;

// The trap count is max_t_idx, though its other names begin with tr_.
u16 max_f_idx, max_v_idx, max_t_idx, max_d_idx;
header f_head, v_head, tr_head, d_head;
feature_type* f_info;
vault_type* v_info;
trap_type* tr_info;
dungeon_info_type* d_info;
char *f_name, *f_text, *v_name, *v_text, *tr_name, *tr_text, *d_name, *d_text;

// max_st_idx also sizes the store array init_towns() gives each town.
u16 max_st_idx, max_ow_idx, max_ba_idx, max_wf_idx;
header st_head, ow_head, ba_head, wf_head;
store_info_type* st_info;
owner_type* ow_info;
store_action_type* ba_info;
wilderness_type_info* wf_info;
char *st_name, *ow_name, *ba_name, *wf_name, *wf_text;
s32* wildc2i;
