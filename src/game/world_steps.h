// The parts of the world step, in the order process_world runs them.
#pragma once

// What one step carries from part to part.
struct world_step {
    bool no_regen = false; // something this step forbids hit-point regeneration
    int regen = 0;         // the regeneration rate
    bool ended = false;    // the character died in undead form: nothing more happens this step
};

// Poison, light, drowning, walls and cuts.
void world_damage(world_step& step);
// Digestion, starvation, the regeneration rate, mana, piety and hit points, drained stats.
void world_food_and_regeneration(world_step& step);
// The timed counters, the undead form, the thunder aura, mimic limbs and recovery.
void world_timed_effects(world_step& step);
// Dungeon damage, lasting effects, terrain damage, suffocation.
void world_level_effects(world_step& step);
// Black Breath, light fuel, and the drains of mana, life and experience.
void world_drains(world_step& step);
// Curses and recharging of worn objects; the pack's temporary items, rods, decay and eggs; feelings; floor
// objects.
void world_items(world_step& step);
// The word of recall counting down.
void world_recall();

// "Autosaving the game..." and the save, marked as automatic while it runs.
void world_autosave();

// The world step's lasting-effect pass over the level (the first half of world_level_effects).
void world_lasting_effects();
