-- The help '?' shows on the creation screens and the skills and abilities screens: the page of the
-- help folder that speaks of what is being chosen.

local creation_anchors = { sex = 1, race = 2, subrace = 3, class = 4, god = 5 }

function ingame_help(what, context, name)
    if what ~= "select_context" then return end
    if context == "skill" or context == "ability" then
        show_file("skills.txt", nil, 0, 0)
        return
    end
    local anchor = creation_anchors[context]
    if anchor then show_file("birth.txt", nil, -anchor, 0) end
end
