-- Calls every C function a module's scripts can reach with extreme arguments, each call protected.
-- The test gives it:
--   sweep_known   names of the interpreter's own libraries' globals, left out;
--   sweep_skip    names (and "zsock:method") never called, with why in the test;
--   sweep_mark(name)  told before each call, so a call that does not return is named;
--   sweep_sample  call one in this many of each function's cases (1: all);
--   sweep_trace   when true, each function's learned kinds and how many of its calls returned.
-- It returns the number of functions found and the function that sweeps a range of them.

local sweep_mark, sweep_known, sweep_skip, sweep_sample = sweep_mark, sweep_known, sweep_skip, sweep_sample
local sweep_trace = sweep_trace
local pcall, unpack = pcall, table.unpack

local FILL = {}  -- fails every argument test, so a function's errors name what it wants
local LONG = string.rep("a", 20000)

local extremes = {
    number = {0, -1, 255, 256, 65535, 65536, 2147483647, -2147483648, 1000000, -1000000},
    string = {"nil", "", LONG, "%s%n"},
}
local NIL = "nil"  -- stands for nil inside the lists above, which cannot hold one

-- Records a function may want, by the type name its errors give: the scratch records, and one of each
-- kind the packages make (none where the state has nothing to make it from).
local function made(make)
    local ok, record = pcall(make)
    if ok then return record end
end
local records = {
    object_type = obj_forge, monster_type = monster_forge, player_type = player, obj_theme = theme_forge,
    list_type = made(function() return create_list(4) end),
    cave_type = made(function() return cave(1, 1) end),
    magic_power = made(function() return new_magic_power(4) end),
    timer_type = made(function() return new_timer("sweep_no_such_function", 100000) end),
    ip_connection = made(function() return zsock:new_connection() end),
}

local function plain(v)
    if v == NIL then return nil end
    return v
end

-- What a function's error names: the argument's position and the kind it wanted. The binding says
-- "argument #n is 'x'; 'T' expected."; the interpreter's own checks say "bad argument #n ... (T expected".
local function wanted(err)
    if type(err) ~= "string" then return nil end
    local pos, expected = string.match(err, "argument #(%d+) is '[^']*'; '([^']*)' expected")
    if pos then return tonumber(pos), expected end
    pos, expected = string.match(err, "bad argument #(%d+) [^(]*%((%S+) expected")
    if pos then return tonumber(pos), expected end
    return nil
end

-- A value that passes the kind's test; the tries after the first look for one that also passes the
-- function's value test.
-- Numbers run through the small indexes (a live monster or floor object is found among them) and the
-- negative ones an item index takes for the floor.
local ordinary = {
    number = {},
    string = {"a", "1", "Dagger"},
}
for i = 1, 60 do ordinary.number[#ordinary.number + 1] = i end
for i = 0, -5, -1 do ordinary.number[#ordinary.number + 1] = i end
local function ordinary_value(kind, try)
    if ordinary[kind] then return ordinary[kind][try], ordinary[kind][try] == nil end
    if try == 1 then return records[kind], false end
    return nil, true
end

local function call(f, args, n)
    sweep_mark(f.name)
    if f.self then return pcall(f.fn, f.self, unpack(args, 1, n)) end
    return pcall(f.fn, unpack(args, 1, n))
end

-- Learns each argument's kind from the function's own errors; nil when they say nothing of it.
local function learn(f)
    local kinds, args, tries = {}, {}, {}
    for i = 1, 12 do args[i] = FILL end
    for _ = 1, 400 do
        local ok, err = call(f, args, 12)
        if ok then break end
        local pos, expected = wanted(err)
        if not pos or pos > 12 then break end
        if f.self then pos = pos - 1 end
        if expected == "[no object]" then
            return kinds, args, pos - 1
        end
        if pos < 1 then break end
        if kinds[pos] == nil then
            kinds[pos], tries[pos] = expected, 1
        else
            tries[pos] = tries[pos] + 1
        end
        local v, out = ordinary_value(kinds[pos], tries[pos])
        if out then break end
        args[pos] = v
    end
    local n = 0
    for i = 1, 12 do
        if kinds[i] then n = i else break end
    end
    return kinds, args, n
end

local function values_of(kind)
    return extremes[kind] or {NIL}
end

local function copy(args, n)
    local c = {}
    for i = 1, n do c[i] = args[i] end
    return c
end

local calls, returned = 0, 0
local function try(f, args, n)
    calls = calls + 1
    if sweep_sample <= 1 or calls % sweep_sample == 0 then
        if call(f, args, n) then returned = returned + 1 end
    end
end

local function sweep_one(f)
    local kinds, base, n = learn(f)
    for i = 1, n do
        if base[i] == FILL then base[i] = nil end
    end
    -- One argument at a time.
    for p = 1, n do
        for _, v in ipairs(values_of(kinds[p])) do
            local args = copy(base, n)
            args[p] = plain(v)
            try(f, args, n)
        end
    end
    -- Every argument of a kind extreme at once.
    for kind, list in pairs(extremes) do
        for _, v in ipairs(list) do
            local args, any = copy(base, n), false
            for p = 1, n do
                if kinds[p] == kind then args[p], any = plain(v), true end
            end
            if any then try(f, args, n) end
        end
    end
    local args = copy(base, n)
    for p = 1, n do
        if not extremes[kinds[p]] then args[p] = nil end
    end
    try(f, args, n)
    -- And with nothing at all.
    try(f, {}, 0)
    if sweep_trace then
        local k = {}
        for p = 1, n do k[p] = kinds[p] end
        print(f.name .. "(" .. table.concat(k, ", ") .. ")", returned)
    end
end

local function functions()
    local list = {}
    for name, v in pairs(_G) do
        if type(v) == "function" and not sweep_known[name] and not sweep_skip[name] and
            string.sub(name, 1, 6) ~= "sweep_" and debug.getinfo(v, "S").what == "C" then
            list[#list + 1] = {name = name, fn = v}
        end
    end
    for name, v in pairs(zsock_hooks) do
        local full = "zsock:" .. name
        if type(v) == "function" and not sweep_skip[full] then
            list[#list + 1] = {name = full, fn = v, self = zsock}
        end
    end
    table.sort(list, function(a, b) return a.name < b.name end)
    return list
end

local list = functions()
-- The sweep: the number of functions, and a run over those from..to giving the cases it tried.
return #list, function(from, to)
    for i = from, to do
        sweep_one(list[i])
    end
    sweep_mark("")
    return calls
end
