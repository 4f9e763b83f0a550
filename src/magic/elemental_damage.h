// The four elements against the player: resistances, stat drain, armour and pack damage.
#pragma once

struct object_type;

// A carried object the element can destroy.
typedef bool (*inven_tester)(const object_type* o);
bool acid_can_destroy(const object_type* o);
bool elec_can_destroy(const object_type* o);
bool fire_can_destroy(const object_type* o);
bool cold_can_destroy(const object_type* o);

// Destroys each passing pack item with perc percent chance; the number destroyed.
int inven_damage(inven_tester tester, int perc);
// Acid on a random armour piece; true when a piece was hit, damaged or not.
bool damage_armour();
void acid_dam(int dam, const char* killer);
void elec_dam(int dam, const char* killer);
void fire_dam(int dam, const char* killer);
void cold_dam(int dam, const char* killer);
