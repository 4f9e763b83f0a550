-- A module's start-up script in miniature: two schools, three spells, four corruptions.
__schools_num = 2
__tmp_spells_num = 3
__corruptions_max = 4

finished = {}

function finish_school(i)
    finished[#finished + 1] = "school" .. i
end

function finish_spell(i)
    finished[#finished + 1] = "spell" .. i
end
