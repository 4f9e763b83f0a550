-- The editor model of the sample's object rules (auto_aux), the renderer of a clause tree (xml) and the
-- rule file, which is this module's own script text.

-- How each clause reads, in mark-up and in English; the editor's help shows the description and example.
local english = {
    rule = function(n) return "A " .. (n.args.type or "nothing") .. " rule named \"" .. (n.args.name or "") .. "\" when all of:" end,
    ["and"] = function(n) return "All of:" end,
    ["or"] = function(n) return "At least one of:" end,
    ["not"] = function(n) return "None of:" end,
    name = function(n) return "its name is \"" .. n.value .. "\"" end,
    contain = function(n) return "its name contains \"" .. n.value .. "\"" end,
    inscribed = function(n) return "its inscription contains \"" .. n.value .. "\"" end,
    discount = function(n) return "its discount is " .. n.args.min .. " to " .. n.args.max .. "%" end,
    symbol = function(n) return "its symbol is '" .. n.value .. "'" end,
    status = function(n) return "its sensed status is " .. n.value end,
    tval = function(n) return "its type is " .. n.value end,
    sval = function(n) return "its subtype is " .. n.args.min .. " to " .. n.args.max end,
    level = function(n) return "your level is " .. n.args.min .. " to " .. n.args.max end,
    comment = function(n) return "(" .. n.value .. ")" end,
}

local function markup_open(n)
    local attrs = ""
    for _, k in ipairs({ "name", "type", "min", "max" }) do
        if n.args[k] ~= nil then attrs = attrs .. " " .. k .. "=\"" .. n.args[k] .. "\"" end
    end
    return "<" .. n.label .. attrs .. ">"
end

local function node_line(n)
    if xml.display_english then
        local e = english[n.label]
        return e and e(n) or (n.label .. " " .. (n.value or ""))
    end
    if n.value ~= nil then return markup_open(n) .. n.value .. "</" .. n.label .. ">" end
    return markup_open(n)
end

-- Clause types: a description and an example tree ([2][1]).
auto_aux = {
    current = 0,
    path = {},
    scroll_y = 0,
    scroll_x = 0,
    types_desc = {},
}

local function example(label, args, value, kids)
    local n = automatizer_node(label, args, value)
    n.kids = kids or {}
    return n
end

local descriptions = {
    ["and"] = { "Matches when every clause inside matches.", example("and", {}, nil, { example("tval", {}, "80"), example("contain", {}, "ration") }) },
    ["or"] = { "Matches when one clause inside matches.", example("or", {}, nil, { example("name", {}, "Flask of oil"), example("tval", {}, "80") }) },
    ["not"] = { "Matches when no clause inside matches.", example("not", {}, nil, { example("inscribed", {}, "keep") }) },
    name = { "Matches the object's whole name (any case).", example("name", {}, "Ration of Food") },
    contain = { "Matches a part of the object's name.", example("contain", {}, "ration") },
    inscribed = { "Matches a part of the object's inscription.", example("inscribed", {}, "keep") },
    discount = { "Matches a discount within the range.", example("discount", { min = 50, max = 100 }) },
    symbol = { "Matches the symbol of the object's kind.", example("symbol", {}, ",") },
    state = { "A state of the object (not known to this module).", example("state", {}, "identified") },
    status = { "Matches the sensed status number.", example("status", {}, "1") },
    tval = { "Matches the object's type number.", example("tval", {}, "80") },
    sval = { "Matches a subtype within the range.", example("sval", { min = 0, max = 3 }) },
    race = { "The player's race (not known to this module).", example("race", {}, "Human") },
    subrace = { "The player's subrace (not known to this module).", example("subrace", {}, "Vanilla") },
    class = { "The player's class (not known to this module).", example("class", {}, "Warrior") },
    level = { "Matches while the player's level is within the range.", example("level", { min = 1, max = 10 }) },
    skill = { "A skill's level (not known to this module).", example("skill", { name = "Combat", min = 1, max = 10 }) },
    ability = { "An ability (not known to this module).", example("ability", {}, "Spread blows") },
    comment = { "A note for yourself; always matches.", example("comment", {}, "food first") },
}
auto_aux.types_desc = descriptions

local function larger(a, b) if a > b then return a end return b end
local containers = { ["and"] = true, ["or"] = true, ["not"] = true }

local function rule_root(i) return __rules[i] and __rules[i].table end
local function cursor() return auto_aux.path[#auto_aux.path] end
local function parent() return auto_aux.path[#auto_aux.path - 1] end

local function index_in(list, node)
    for k, v in ipairs(list) do
        if v == node then return k end
    end
    return 0
end

function auto_aux:adjust_current(i)
    self.current = i
    self.path = { rule_root(i) }
    self.scroll_y, self.scroll_x = 0, 0
end

local function swap_rules(a, b)
    __rules[a], __rules[b] = __rules[b], __rules[a]
end

function auto_aux:move_up(i)
    if i <= 0 or i >= __rules_max then return i end
    swap_rules(i, i - 1)
    return i - 1
end

function auto_aux:move_down(i)
    if i < 0 or i >= __rules_max - 1 then return i end
    swap_rules(i, i + 1)
    return i + 1
end

-- The new rule takes index i, so the editor's current index names it.
function auto_aux:new_rule(i, name, kind, text)
    if i < 0 or i > __rules_max then i = __rules_max end
    for k = __rules_max, i + 1, -1 do __rules[k] = __rules[k - 1] end
    __rules[i] = { table = automatizer_node("rule", { name = name, type = kind, inscription = text ~= "" and text or nil }) }
    __rules_max = __rules_max + 1
    self:adjust_current(i)
end

function auto_aux:rename_rule(i, name)
    if rule_root(i) then rule_root(i).args.name = name end
end

local function sibling(step)
    local p, c = parent(), cursor()
    if not p then return end
    local k = index_in(p.kids, c) + step
    if p.kids[k] then auto_aux.path[#auto_aux.path] = p.kids[k] end
end

function auto_aux:go_up() sibling(-1) end
function auto_aux:go_down() sibling(1) end
function auto_aux:go_right()
    local c = cursor()
    if c and c.kids[1] then self.path[#self.path + 1] = c.kids[1] end
end
function auto_aux:go_left(i)
    if #self.path > 1 then self.path[#self.path] = nil end
end

function auto_aux:scroll_up() self.scroll_y = larger(0, self.scroll_y - 1) end
function auto_aux:scroll_down() self.scroll_y = self.scroll_y + 1 end
function auto_aux:scroll_left() self.scroll_x = larger(0, self.scroll_x - 1) end
function auto_aux:scroll_right() self.scroll_x = self.scroll_x + 1 end

-- A new clause's value or range, asked for; nil when the player escaped.
local function ask_clause(label)
    local desc = descriptions[label]
    local ex = desc and desc[2][1]
    if containers[label] then return automatizer_node(label) end
    if ex and ex.args.min ~= nil then
        local min = input_box("Minimum?", 10)
        if min == "" then return nil end
        local max = input_box("Maximum?", 10)
        if max == "" then return nil end
        return automatizer_node(label, { min = tonumber(min) or 0, max = tonumber(max) or 0 })
    end
    local value = input_box(label .. "?", 40)
    if value == "" then return nil end
    return automatizer_node(label, {}, value)
end

-- The clause goes inside the cursor when it holds clauses, else beside it in its parent. With no
-- cursor (a new rule, or the one after a deleted rule) it goes inside the current rule.
function auto_aux:add_child(label)
    if not cursor() then self:adjust_current(self.current) end
    local c = cursor()
    if not c then return end
    local holder = (c.value == nil) and c or parent()
    -- The path runs from the rule (level 1) to the cursor: a clause inside the cursor sits one deeper.
    local depth = (holder == c) and #self.path + 1 or #self.path
    if depth > automatizer_depth_max then
        msg_print("A rule may nest only " .. automatizer_depth_max .. " levels deep.")
        return
    end
    local n = ask_clause(label)
    if holder and n then holder.kids[#holder.kids + 1] = n end
end

-- The cursor's clause goes; the rule itself when the cursor is on it (then -1).
function auto_aux:del_self(i)
    if i < 0 or i >= __rules_max then return -1 end
    local c, p = cursor(), parent()
    if c == nil then return i end
    if not p then
        for k = i, __rules_max - 2 do __rules[k] = __rules[k + 1] end
        __rules[__rules_max - 1] = nil
        __rules_max = __rules_max - 1
        self.path = {}
        return -1
    end
    table.remove(p.kids, index_in(p.kids, c))
    self.path[#self.path] = nil
    return i
end

function auto_aux:display_desc(label)
    local d = descriptions[label]
    c_put_str(TERM_WHITE, d and d[1] or "", 1, 17)
end

-- Nothing is compiled: the trees are matched as they stand, so only the count is checked.
function auto_aux.regen_ruleset()
    local n = 0
    while __rules[n] do n = n + 1 end
    __rules_max = n
end

-- The rule file is script text that adds each rule again when it is run.
local function quoted(v)
    if type(v) == "number" then return tostring(v) end
    return string.format("%q", v)
end

local function write_node(n)
    local args = {}
    for k, v in pairs(n.args) do args[#args + 1] = k .. " = " .. quoted(v) end
    table.sort(args)
    local kids = {}
    for _, kid in ipairs(n.kids) do kids[#kids + 1] = write_node(kid) end
    local value = n.value ~= nil and (", " .. quoted(n.value)) or ", nil"
    return "rule_node(" .. quoted(n.label) .. ", {" .. table.concat(args, ", ") .. "}" .. value .. ", {" .. table.concat(kids, ", ") .. "})"
end

function rule_node(label, args, value, kids)
    local n = automatizer_node(label, args, value)
    n.kids = kids
    return n
end

function auto_aux:save_ruleset()
    print_hook("-- Object rules of the automatizer\n")
    for i = 0, __rules_max - 1 do
        print_hook("automatizer_add_rule(" .. write_node(__rules[i].table) .. ")\n")
    end
end

-- The tree as lines, the editor's cursor marked while the clause pane is active.
xml = {
    write_out_y = 1, write_out_x = 16, write_out_h = 20, write_out_w = 60,
    write_y = 0, write_x = 0, write_active = nil, display_english = nil,
}

-- The rows of the tree from the first shown, at most count of them, in reading order: each its node,
-- its depth and whether it is a container's closing mark. Only numbers are kept, so a deep tree costs
-- no text per level.
local function tree_rows(tree, first, count)
    local rows, index = {}, 0
    local stack = { { node = tree, depth = 0 } }
    while #stack > 0 and #rows < count do
        local row = table.remove(stack)
        index = index + 1
        if index > first then rows[#rows + 1] = row end
        local n = row.node
        if not row.close then
            if n.value == nil and not xml.display_english then
                stack[#stack + 1] = { node = n, depth = row.depth, close = true }
            end
            for k = #n.kids, 1, -1 do stack[#stack + 1] = { node = n.kids[k], depth = row.depth + 1 } end
        end
    end
    return rows
end

-- The part of a row the window shows, from column left on, width characters; the indent is two
-- blanks a level, and a row whose indent fills the window shows nothing.
local function row_text(row, prefix, left, width)
    local indent = 2 * row.depth
    if string.len(prefix) + indent >= left + width then return "" end
    local text = row.close and ("</" .. row.node.label .. ">") or node_line(row.node)
    return string.sub(prefix .. string.rep(" ", indent) .. text, left + 1, left + width)
end

function xml:display_xml(tree, prefix)
    if not tree then return end
    local top = self.write_y + auto_aux.scroll_y
    local left = self.write_x + auto_aux.scroll_x
    local rows = tree_rows(tree, top, self.write_out_h)
    for r, row in ipairs(rows) do
        local colour = TERM_WHITE
        if self.write_active and row.node == cursor() then colour = TERM_L_GREEN end
        c_put_str(colour, row_text(row, prefix or "", left, self.write_out_w), self.write_out_y + r - 1, self.write_out_x)
    end
end
