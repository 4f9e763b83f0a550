// The player's pending-work words: the bits code sets when it changes something, and the dispatch that does
// the work.
#pragma once

// notice
#define PN_COMBINE 0x00000001
#define PN_REORDER 0x00000002

// update
#define PU_BONUS 0x00000001
#define PU_TORCH 0x00000002
#define PU_BODY 0x00000004
#define PU_SANITY 0x00000008
#define PU_HP 0x00000010
#define PU_MANA 0x00000020
#define PU_SPELLS 0x00000040
#define PU_POWERS 0x00000080
#define PU_UN_VIEW 0x00010000
#define PU_VIEW 0x00100000
#define PU_MON_LITE 0x00200000
#define PU_MONSTERS 0x01000000
#define PU_DISTANCE 0x02000000
#define PU_FLOW 0x10000000

// redraw
#define PR_MISC 0x00000001
#define PR_TITLE 0x00000002
#define PR_LEV 0x00000004
#define PR_EXP 0x00000008
#define PR_STATS 0x00000010
#define PR_ARMOR 0x00000020
#define PR_HP 0x00000040
#define PR_MANA 0x00000080
#define PR_GOLD 0x00000100
#define PR_DEPTH 0x00000200
#define PR_HEALTH 0x00000800
#define PR_CUT 0x00001000
#define PR_STUN 0x00002000
#define PR_HUNGER 0x00004000
#define PR_PIETY 0x00008000
#define PR_BLIND 0x00010000
#define PR_CONFUSED 0x00020000
#define PR_AFRAID 0x00040000
#define PR_POISONED 0x00080000
#define PR_STATE 0x00100000
#define PR_SPEED 0x00200000
#define PR_STUDY 0x00400000
#define PR_SANITY 0x00800000
#define PR_EXTRA 0x01000000
#define PR_BASIC 0x02000000
#define PR_MAP 0x04000000
#define PR_WIPE 0x08000000
#define PR_MH 0x10000000
#define PR_DTRAP 0x20000000

// window
#define PW_INVEN 0x00000001
#define PW_EQUIP 0x00000002
#define PW_PLAYER 0x00000008
#define PW_M_LIST 0x00000010
#define PW_IRC 0x00000020
#define PW_MESSAGE 0x00000040
#define PW_OVERHEAD 0x00000080
#define PW_MONSTER 0x00000100
#define PW_OBJECT 0x00000200
#define PW_SNAPSHOT 0x00000800
#define PW_BORG_1 0x00004000
#define PW_BORG_2 0x00008000

// Runs the update, redraw and window work whose bits are set, clearing each bit as its work is done.
void process_pending_flags();
// Each handler clears a bit before its work, so work that sets a later bit gets it done in the same call
// and work that sets an earlier one leaves it for the next. The update handler does nothing when it is
// reached again from inside its own work: the bits stay set for the outer call or the next one.
void process_notice_flags();
void process_update_flags();
void process_redraw_flags();
void process_window_flags();
