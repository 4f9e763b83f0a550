// One object record: making it from its kind, copying and clearing it, the knowledge marks, and the
// checked ways to reach the kind and artifact records it names.
#pragma once

#include "foundation/types.h"
#include "gamedata/object_info.h"
#include "objects/object_type.h"

// Unique corpses carry this artifact index as a marker; it names no artifact record.
#define ART_CORPSE_MARKER 201

// The kind and ego records by index; null for 0, an index outside the array, or before the array is read.
object_kind* kind_at(int k_idx);
const ego_item_type* ego_at(int e_idx);
// The object's kind, or an empty kind record for an index outside k_info (a damaged or empty object).
const object_kind* object_kind_of(const object_type* o_ptr);
// The fixed artifact the object is, or null: none for name1 0, past a_info or on a corpse's marker.
artifact_type* object_artifact(const object_type* o_ptr);

// A random artifact, fixed artifact, artifact kind, or a unique's corpse (its marker counts).
bool object_is_artifact(const object_type* o_ptr);
// Identified, or of an easy-to-know kind the player is aware of.
bool object_is_known(const object_type* o_ptr);

void object_wipe(object_type* o_ptr);
void object_copy(object_type* dst, const object_type* src);
// A fresh single object of the kind: its values copied, cursed and sentient kinds marked.
void object_prep(object_type* o_ptr, int k_idx);

void object_known(object_type* o_ptr);
void object_aware(const object_type* o_ptr);
void object_tried(const object_type* o_ptr);
