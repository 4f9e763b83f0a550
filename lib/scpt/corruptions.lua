-- The sample module's corruptions: what each is called and says, whether the character has it, and
-- how one comes or goes. The engine keeps one byte per corruption in player.corruptions_aux and saves it;
-- the engine counts corruptions from 0, the byte array from 1.

__corruptions = {
    [0] = { color = 12, name = "Balrog Aura", desc = "A corona of flames surrounds you." },
    [1] = { color = 14, name = "Ent's Skin", desc = "Your skin is hard and thick as bark." },
    [2] = { color = 10, name = "Grave Chill", desc = "The cold of the grave clings to your bones." },
}
__corruptions_max = 3

function test_depend_corrupt(i)
    if player.corruptions_aux[i + 1] ~= 0 then return TRUE end
    return FALSE
end

-- The first corruption the character lacks comes; none when it has them all.
function gain_corruption()
    for i = 0, __corruptions_max - 1 do
        if player.corruptions_aux[i + 1] == 0 then
            player.corruptions_aux[i + 1] = 1
            msg_print("You feel the corruption of " .. __corruptions[i].name .. " in you.")
            return
        end
    end
end

-- The last corruption the character has goes.
function lose_corruption()
    for i = __corruptions_max - 1, 0, -1 do
        if player.corruptions_aux[i + 1] ~= 0 then
            player.corruptions_aux[i + 1] = 0
            msg_print("The corruption of " .. __corruptions[i].name .. " leaves you.")
            return
        end
    end
end

function lose_all_corruptions()
    for i = 0, __corruptions_max - 1 do
        player.corruptions_aux[i + 1] = 0
    end
end
