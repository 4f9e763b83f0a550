-- The sample module's first script, run before any data file is read: it declares the spell schools,
-- the spells and the corruptions (none yet) and finishes their table rows.

__schools_num = 0
__tmp_spells_num = 0
__corruptions_max = 0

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
