-- The sample module's magic: two schools, their spells, the one book that holds them, the book
-- functions the engine calls to list, describe, allow and cast a spell, and the wands and staves that
-- cast the same spells through their charges.

__schools = {}
__spells = {}
__books = {}

-- A school or spell is declared here; its table row is filled when the engine calls finish_*.
function add_school(s)
    __schools[__schools_num] = s
    __schools_num = __schools_num + 1
    return __schools_num - 1
end

function add_spell(s)
    __spells[__tmp_spells_num] = s
    __tmp_spells_num = __tmp_spells_num + 1
    return __tmp_spells_num - 1
end

function finish_school(i)
    new_school(i, __schools[i].name, __schools[i].skill)
end

function finish_spell(i)
    local s = __spells[i]
    new_spell(i, s.name)
    local row = spell(i)
    row.skill_level = s.level
    row.mana = s.mana
    row.mana_max = s.mana_max
    row.fail = s.fail
end

-- A school may name the stat its failure chance is read from (INT when it names none) and the god
-- whose followers alone may use it, with the message its failures give.
SCHOOL_CONJURING = add_school{ name = "Conjuring", skill = SKILL_MAGIC }
SCHOOL_FIRE = add_school{ name = "Fire", skill = SKILL_FIRE }

-- Each spell's cast(level) returns whether it was cast (an escaped prompt casts nothing) and whether
-- the player noticed what it did; `device` names the devices that carry it.
MANATHRUST = add_spell{
    name = "Manathrust", school = SCHOOL_CONJURING, level = 1, mana = 1, mana_max = 5, fail = 10,
    device = TV_WAND,
    desc = "Fires a bolt of raw mana.",
    info = function(level) return "dam " .. (2 + level // 2) .. "d4" end,
    cast = function(level)
        local ok, dir = get_aim_dir()
        if ok == 0 then return false, false end
        return true, fire_bolt(GF_MANA, dir, damroll(2 + level // 2, 4)) ~= 0
    end,
}
BLINK = add_spell{
    name = "Blink", school = SCHOOL_CONJURING, level = 2, mana = 2, mana_max = 4, fail = 15,
    desc = "Moves you a short way at random.",
    info = function(level) return "range " .. (10 + level) end,
    cast = function(level)
        teleport_player(10 + level)
        return true, true
    end,
}
GLOBE_OF_LIGHT = add_spell{
    name = "Globe of Light", school = SCHOOL_CONJURING, level = 2, mana = 2, mana_max = 6, fail = 15,
    device = TV_STAFF,
    desc = "Lights the room or the area around you.",
    info = function(level) return "rad " .. (1 + level // 10) end,
    cast = function(level)
        return true, lite_area(damroll(2, 1 + level // 2), 1 + level // 10) ~= 0
    end,
}
DETECT_MONSTERS = add_spell{
    name = "Detect Monsters", school = SCHOOL_CONJURING, level = 3, mana = 3, mana_max = 6, fail = 20,
    device = TV_STAFF,
    desc = "Shows the monsters around you that can be seen.",
    info = function(level) return "rad " .. DEFAULT_RADIUS end,
    cast = function(level)
        return true, detect_monsters_normal(DEFAULT_RADIUS) ~= 0
    end,
}
FIRE_BOLT = add_spell{
    name = "Fire Bolt", school = SCHOOL_FIRE, level = 1, mana = 2, mana_max = 8, fail = 15,
    device = TV_WAND,
    desc = "Fires a bolt of flame.",
    info = function(level) return "dam " .. (3 + level // 2) .. "d6" end,
    cast = function(level)
        local ok, dir = get_aim_dir()
        if ok == 0 then return false, false end
        return true, fire_bolt(GF_FIRE, dir, damroll(3 + level // 2, 6)) ~= 0
    end,
}

-- Book 1, the Conjurer's Primer, holds every spell of the module.
__books[1] = { MANATHRUST, BLINK, GLOBE_OF_LIGHT, DETECT_MONSTERS, FIRE_BOLT }

-- The caster's level in the spell from the skill of its school; below 1 it cannot be cast.
function spell_level(i)
    local s = __spells[i]
    local value = get_skill(__schools[s.school].skill) * 100
    return lua_get_level(i, value, 50, -50, 0)
end

function spell_mana(i)
    local s, level = __spells[i], spell_level(i)
    if level < 1 then level = 1 end
    return s.mana + (s.mana_max - s.mana) * (level - 1) // 49
end

-- The failure chance: the engine's device rule while a device casts (the engine sets the stick's
-- level around the call), else the caster's.
function spell_chance(i)
    local s = __spells[i]
    if get_level_use_stick and get_level_use_stick > 0 then
        return lua_spell_device_chance(s.fail, get_level_use_stick, s.level)
    end
    local stat = __schools[s.school].stat or A_INT
    return lua_spell_chance(s.fail, spell_level(i), s.level, spell_mana(i), player.csp, stat)
end

function book_spells_num(book)
    if book == 255 then return 1 end
    local list = __books[book]
    if not list then return 0 end
    return #list
end

function spell_x(book, pval, position)
    if book == 255 then return pval end
    local list = __books[book]
    if not list or not list[position + 1] then return -1 end
    return list[position + 1]
end

function spell_in_book(book, i)
    for _, s in ipairs(__books[book] or {}) do
        if s == i then return TRUE end
    end
    return FALSE
end

-- The list drawn at the top of the screen; the row below it is where descriptions go.
function print_book(book, pval, obj)
    local col = 13
    c_prt(TERM_WHITE, string.format("%-26s %-10s %3s %4s %4s  %s", "   Name", "School", "Lv", "Mana", "Fail", "Info"), 1, col)
    local row = 2
    for position = 0, book_spells_num(book) - 1 do
        local i = spell_x(book, pval, position)
        local s = __spells[i]
        local level = spell_level(i)
        local colour = TERM_L_GREEN
        if level < 1 then colour = TERM_L_DARK end
        c_prt(colour, string.format("%c) %-23s %-10s %3d %4d %3d%%  %s", string.byte("a") + position, s.name,
            __schools[s.school].name, level, spell_mana(i), spell_chance(i), s.info(level)), row, col)
        row = row + 1
    end
    prt("", row, col)
    return row
end

function print_spell_desc(i, where)
    local s = __spells[i]
    if not s then return end
    c_prt(TERM_L_BLUE, s.desc, where, 0)
end

function is_ok_spell(i, obj)
    if not __spells[i] or spell_level(i) < 1 then return FALSE end
    local god = __schools[__spells[i].school].god
    if god and player.pgod ~= god then return FALSE end
    return TRUE
end

function can_spell_random(i)
    return FALSE
end

-- Casting from a book: the mana is taken and a turn spent even when the spell fails; an escaped
-- prompt costs nothing.
function cast_school_spell(i, record)
    local s = __spells[i]
    local cost = spell_mana(i)
    if player.csp < cost then
        msg_print("You do not have enough mana to cast " .. s.name .. ".")
        return
    end
    if rand_int(100) < spell_chance(i) then
        msg_print(__schools[s.school].failed or "You failed to get the spell off!")
    elseif not s.cast(spell_level(i)) then
        return
    end
    player.csp = player.csp - cost
    player.redraw = bor(player.redraw, PR_MANA)
    energy_use = 100
end

-- Devices: a new wand or staff carries one of the spells of its kind; a charge casts it at the device's
-- own level.
function get_random_stick(tval, depth)
    local fitting = {}
    for i = 0, __tmp_spells_num - 1 do
        if __spells[i].device == tval then fitting[#fitting + 1] = i end
    end
    if #fitting == 0 then return -1 end
    return fitting[rand_int(#fitting) + 1]
end

function get_stick_charges(i)
    return 5 + __spells[i].level * 2
end

function activate_stick(i)
    local s = __spells[i]
    if not s or not s.device then return FALSE, FALSE end
    local level = get_level_use_stick
    if not level or level < 1 then level = 1 end
    local cast, noticed = s.cast(level)
    if not cast then return FALSE, FALSE end
    if noticed then return TRUE, TRUE end
    return FALSE, TRUE
end
