-- The sample module's prayers: each god answers its followers with a school of its own, read from the
-- Prayer skill and from wisdom, and the Prayer skill's action, "Pray to your god", offers the prayers
-- of the god the character follows as a book that needs no object to hold it.

-- A god's prayers are book PRAYER_BOOKS + its number: within the book numbers the engine hands a
-- script (1..254), clear of the module's real books.
PRAYER_BOOKS = 200
PRAY_TO_YOUR_GOD = 1

function prayer_book(god)
    return PRAYER_BOOKS + god
end

local function prayer_school(name, god)
    return add_school{
        name = name, skill = SKILL_PRAY, stat = A_WIS, god = god,
        failed = "Your prayer goes unanswered.",
    }
end

local function noticed(result)
    return result ~= 0 and result ~= false
end

-- An aimed prayer: false, false when the direction prompt is escaped.
local function aimed(cast)
    local ok, dir = get_aim_dir()
    if ok == 0 then return false, false end
    return true, noticed(cast(dir))
end

SCHOOL_ERU = prayer_school("Eru", GOD_ERU)
SCHOOL_MANWE = prayer_school("Manwe", GOD_MANWE)
SCHOOL_TULKAS = prayer_school("Tulkas", GOD_TULKAS)
SCHOOL_MELKOR = prayer_school("Melkor", GOD_MELKOR)
SCHOOL_YAVANNA = prayer_school("Yavanna", GOD_YAVANNA)
SCHOOL_AULE = prayer_school("Aule", GOD_AULE)

-- Eru Iluvatar: blessing, healing and light against the dark.
BLESSING = add_spell{
    name = "Blessing", school = SCHOOL_ERU, level = 1, mana = 1, mana_max = 4, fail = 10,
    desc = "Makes you righteous for a while: you fight and ward off blows better.",
    info = function(level) return "dur 12+d" .. (12 + level) end,
    cast = function(level)
        return true, noticed(set_blessed(player.blessed + 12 + randint(12 + level)))
    end,
}
HEALING_TOUCH = add_spell{
    name = "Healing Touch", school = SCHOOL_ERU, level = 1, mana = 2, mana_max = 8, fail = 15,
    desc = "Heals some of your wounds and stops the bleeding.",
    info = function(level) return "heal " .. (2 + level // 3) .. "d8" end,
    cast = function(level)
        local healed = noticed(hp_player(damroll(2 + level // 3, 8)))
        return true, noticed(set_cut(0)) or healed
    end,
}
CALL_LIGHT = add_spell{
    name = "Call Light", school = SCHOOL_ERU, level = 3, mana = 2, mana_max = 6, fail = 20,
    desc = "Fills the room or the area around you with holy light.",
    info = function(level) return "rad " .. (2 + level // 10) end,
    cast = function(level)
        return true, noticed(lite_area(damroll(2, 1 + level // 2), 2 + level // 10))
    end,
}

-- Manwe Sulimo: the winds and the eagles' sight.
WIND_STEP = add_spell{
    name = "Wind Step", school = SCHOOL_MANWE, level = 1, mana = 1, mana_max = 4, fail = 10,
    desc = "The wind carries you a short way at random.",
    info = function(level) return "range " .. (10 + level) end,
    cast = function(level)
        teleport_player(10 + level)
        return true, true
    end,
}
EAGLES_SIGHT = add_spell{
    name = "Eagle's Sight", school = SCHOOL_MANWE, level = 2, mana = 2, mana_max = 6, fail = 15,
    desc = "Shows the monsters around you that can be seen.",
    info = function(level) return "rad " .. DEFAULT_RADIUS end,
    cast = function(level)
        return true, noticed(detect_monsters_normal(DEFAULT_RADIUS))
    end,
}
LIGHTNING_STROKE = add_spell{
    name = "Lightning Stroke", school = SCHOOL_MANWE, level = 4, mana = 3, mana_max = 9, fail = 20,
    desc = "Calls down a bolt of lightning.",
    info = function(level) return "dam " .. (3 + level // 3) .. "d6" end,
    cast = function(level)
        return aimed(function(dir) return fire_bolt(GF_ELEC, dir, damroll(3 + level // 3, 6)) end)
    end,
}

-- Tulkas: courage and strength in battle.
COURAGE = add_spell{
    name = "Courage", school = SCHOOL_TULKAS, level = 1, mana = 2, mana_max = 5, fail = 10,
    desc = "Drives out fear and makes you heroic for a while.",
    info = function(level) return "dur 10+d" .. (10 + level) end,
    cast = function(level)
        local calmed = noticed(set_afraid(0))
        return true, noticed(set_hero(player.hero + 10 + randint(10 + level))) or calmed
    end,
}
BATTLE_FURY = add_spell{
    name = "Battle Fury", school = SCHOOL_TULKAS, level = 5, mana = 4, mana_max = 10, fail = 25,
    desc = "Fills you with a fighting rage that heeds no wounds.",
    info = function(level) return "dur 15+d" .. (10 + level) end,
    cast = function(level)
        return true, noticed(set_shero(player.shero + 15 + randint(10 + level)))
    end,
}

-- Melkor: darkness and terror.
SHADOW_BOLT = add_spell{
    name = "Shadow Bolt", school = SCHOOL_MELKOR, level = 1, mana = 2, mana_max = 8, fail = 15,
    desc = "Fires a bolt of darkness.",
    info = function(level) return "dam " .. (2 + level // 3) .. "d6" end,
    cast = function(level)
        return aimed(function(dir) return fire_bolt(GF_DARK, dir, damroll(2 + level // 3, 6)) end)
    end,
}
TERROR = add_spell{
    name = "Terror", school = SCHOOL_MELKOR, level = 3, mana = 3, mana_max = 8, fail = 20,
    desc = "Frightens the monsters in sight of you.",
    info = function(level) return "power " .. (5 + level * 2) end,
    cast = function(level)
        return true, noticed(project_los(GF_TURN_ALL, 5 + level * 2))
    end,
}

-- Yavanna Kementari: the fruits of the earth and the health of living things.
NOURISHMENT = add_spell{
    name = "Nourishment", school = SCHOOL_YAVANNA, level = 1, mana = 2, mana_max = 5, fail = 10,
    desc = "Fills your stomach as a good meal would.",
    info = function(level) return "" end,
    cast = function(level)
        return true, noticed(set_food(PY_FOOD_MAX - 1))
    end,
}
CLEANSING = add_spell{
    name = "Cleansing", school = SCHOOL_YAVANNA, level = 2, mana = 2, mana_max = 6, fail = 15,
    desc = "Draws the poison out of you and heals a little.",
    info = function(level) return "heal " .. (1 + level // 4) .. "d6" end,
    cast = function(level)
        local cured = noticed(set_poisoned(0))
        return true, noticed(hp_player(damroll(1 + level // 4, 6))) or cured
    end,
}

-- Aule the Smith: the knowledge of stone and fire.
STONESENSE = add_spell{
    name = "Stonesense", school = SCHOOL_AULE, level = 1, mana = 1, mana_max = 4, fail = 10,
    desc = "Shows the doors and stairs around you.",
    info = function(level) return "rad " .. DEFAULT_RADIUS end,
    cast = function(level)
        local doors = noticed(detect_doors(DEFAULT_RADIUS))
        return true, noticed(detect_stairs(DEFAULT_RADIUS)) or doors
    end,
}
SHAPE_STONE = add_spell{
    name = "Shape Stone", school = SCHOOL_AULE, level = 3, mana = 3, mana_max = 8, fail = 20,
    desc = "Turns a wall into mud.",
    info = function(level) return "" end,
    cast = function(level)
        return aimed(wall_to_mud)
    end,
}
FORGE_WARDING = add_spell{
    name = "Forge Warding", school = SCHOOL_AULE, level = 5, mana = 3, mana_max = 8, fail = 20,
    desc = "Lets you bear fire for a while as the smith at his forge does.",
    info = function(level) return "dur 10+d" .. (10 + level) end,
    cast = function(level)
        return true, noticed(set_oppose_fire(player.oppose_fire + 10 + randint(10 + level)))
    end,
}

__books[prayer_book(GOD_ERU)] = { BLESSING, HEALING_TOUCH, CALL_LIGHT }
__books[prayer_book(GOD_MANWE)] = { WIND_STEP, EAGLES_SIGHT, LIGHTNING_STROKE }
__books[prayer_book(GOD_TULKAS)] = { COURAGE, BATTLE_FURY }
__books[prayer_book(GOD_MELKOR)] = { SHADOW_BOLT, TERROR }
__books[prayer_book(GOD_YAVANNA)] = { NOURISHMENT, CLEANSING }
__books[prayer_book(GOD_AULE)] = { STONESENSE, SHAPE_STONE, FORGE_WARDING }

-- The Prayer skill's action: the god's prayers, cast as any school spell is, a turn and the mana
-- spent even when the god does not answer.
function pray_to_your_god(action)
    if action ~= PRAY_TO_YOUR_GOD then return FALSE end
    local book = prayer_book(player.pgod)
    if player.pgod == 0 or not __books[book] then
        msg_print("You follow no god who answers prayers.")
        return TRUE
    end
    if player.antimagic > 0 then
        msg_print("Your anti-magic field disrupts any magic attempts.")
        return TRUE
    end
    if player.anti_magic > 0 then
        msg_print("Your anti-magic shell disrupts any magic attempts.")
        return TRUE
    end
    local i = get_school_spell("recite", "is_ok_spell", book)
    if i ~= -1 then cast_school_spell(i, spell(i)) end
    return TRUE
end

add_hook_script(HOOK_MKEY, "pray_to_your_god", "pray_to_your_god")
