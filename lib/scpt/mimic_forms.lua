-- The mimic forms of the sample module: the shape a cloak of mimicry lends, the abomination a
-- shape-change gone wrong leaves, and the bear and the balrog that innate powers turn a character into.
-- The engine asks for them by number and by name.

local forms = {
    [1] = { name = "Abomination", obj_name = "Abomination", show_name = "[Abomination]", level = 1, duration = 30 },
    [2] = { name = "Mist", obj_name = "Mist", show_name = "[Mist]", level = 5, duration = 40 },
    [3] = { name = "Bear", obj_name = "Bear", show_name = "[Bear]", level = 40, duration = 0, blows = 1 },
    [4] = { name = "Balrog", obj_name = "Balrog", show_name = "[Balrog]", level = 50, duration = 0, blows = 2 },
}

-- The extra blows a form's body gives.
function calc_mimic(form)
    local f = forms[form]
    return f and f.blows or 0
end

function resolve_mimic_name(name)
    for i, form in pairs(forms) do
        if form.name == name then return i end
    end
    return 0
end

function get_mimic_info(form, field)
    local f = forms[form]
    if field == "level" then return f and f.level or 0 end
    if not f or type(f[field]) ~= "string" then return "" end
    return f[field]
end

-- A cloak lends a form a wearer could learn (never the abomination); a potion any form.
function find_random_mimic_shape(level, limit)
    if limit ~= 0 then return 2 end
    return 1 + level % 2
end

function get_mimic_rand_dur(form)
    local f = forms[form]
    return f and f.duration or 0
end
