-- The sample module's first script, run before any data file is read: it declares the spell schools,
-- the spells and the corruptions and finishes their table rows.

__schools_num = 0
__tmp_spells_num = 0

__schools = {}
__spells = {}

-- Fills row i of the school table from the script's school i.
function finish_school(i)
end

-- Fills row i of the spell table from the script's spell i.
function finish_spell(i)
end

-- The spell a data file names with "SPELL=": its index, or -1 when there is none by that name.
function find_spell(name)
    for i, spell in pairs(__spells) do
        if spell.name == name then return i end
    end
    return -1
end

-- The functions the engine calls by name for devices and activations. The sample module has no device
-- spells or script activations yet, so each answers "none"; its mimic forms have a file of their own.

-- A new staff or wand of the spell starts at its base level and can grow to its maximum level.
function get_stick_base_level(tval, level, spell) return 1 end
function get_stick_max_level(tval, level, spell) return 1 + level // 5 end
function get_stick_charges(spell) return 5 end
-- The spell of a new device or spell-carrying book: -1, none.
function get_random_stick(tval, depth) return -1 end
function get_random_spell(skill, level) return -1 end
function spell_chance(spell) return 95 end
-- Using a device spell: whether it was noticed, whether it used a charge.
function activate_stick(spell) return 0, 0 end
function get_activation_desc(activation) return "nothing" end
function activate_activation(activation, item) end
function get_activation_timeout(activation) return 0 end

vyre_dofile("mimic_forms.lua")

-- Objects monsters leave by script, the module's god, and the greeting of its first level.
vyre_dofile("monster_drops.lua")
vyre_dofile("gods.lua")
vyre_dofile("gate_hall.lua")
-- The corruptions, by name.
vyre_dofile("corruptions.lua")
-- Town folk who answer a chat or a gift.
vyre_dofile("townsfolk.lua")
-- The module's own debug key.
vyre_dofile("debug_keys.lua")
-- What '?' shows while a character is made and on the skills screen.
vyre_dofile("ingame_help.lua")
-- The schools, spells and books, and the devices that cast them.
vyre_dofile("magic.lua")
-- The gods' prayers, schools of spells of their own.
vyre_dofile("prayers.lua")
