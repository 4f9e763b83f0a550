-- The sample module's object rules: the clause trees, how they match an object and act on it, the
-- editor model (auto_aux) and the tree renderer (xml) the engine's rule editor drives, and the rule file.

-- Rule i (from 0) is __rules[i]; __rules[i].table is its tree, whose root carries the name and the kind.
__rules = {}
__rules_max = 0

-- A clause: its label, its arguments, its children (and, or, not, rule) or its value (the others).
function automatizer_node(label, args, value)
    return { label = label, args = args or {}, kids = {}, value = value }
end

local containers = { rule = true, ["and"] = true, ["or"] = true, ["not"] = true }

local function tinsert(t, v) t[#t + 1] = v end

local function lower(s) return string.lower(s or "") end

local function object_name(o) return lower(object_desc(o, 0, 0)) end

local function in_range(n, args) return n >= (args.min or 0) and n <= (args.max or 0) end

-- How each clause matches an object; a clause the sample does not know matches nothing.
local matchers = {}

local function matches(node, o)
    local m = matchers[node.label]
    return m ~= nil and m(node, o)
end

local function all_of(node, o)
    if #node.kids == 0 then return false end
    for _, kid in ipairs(node.kids) do
        if not matches(kid, o) then return false end
    end
    return true
end

matchers.rule = all_of
matchers["and"] = all_of
matchers["or"] = function(node, o)
    for _, kid in ipairs(node.kids) do
        if matches(kid, o) then return true end
    end
    return false
end
matchers["not"] = function(node, o)
    for _, kid in ipairs(node.kids) do
        if matches(kid, o) then return false end
    end
    return true
end
matchers.name = function(node, o) return object_name(o) == lower(node.value) end
matchers.contain = function(node, o) return string.find(object_name(o), lower(node.value), 1, true) ~= nil end
matchers.inscribed = function(node, o)
    return o.note ~= 0 and string.find(lower(quark_str(o.note)), lower(node.value), 1, true) ~= nil
end
matchers.discount = function(node, o) return in_range(o.discount, node.args) end
matchers.tval = function(node, o) return o.tval == tonumber(node.value) end
matchers.sval = function(node, o) return in_range(o.sval, node.args) end
matchers.status = function(node, o) return o.sense == tonumber(node.value) end
matchers.level = function(node, o) return in_range(player.lev, node.args) end
matchers.symbol = function(node, o)
    local c = k_info[o.k_idx].d_char
    if type(c) == "number" then c = string.char(c % 256) end
    return c == node.value
end
matchers.comment = function(node, o) return true end

-- What the destroy command refuses, a rule spares too: every kind of artifact, and a cursed object that
-- cannot be let go.
local function indestructible(o)
    if is_artifact(o) ~= 0 then return true end
    local _, _, _, f4 = object_flags(o)
    return band(o.ident, IDENT_CURSED) ~= 0 and band(f4, TR4_CURSE_NO_DROP) ~= 0
end

local function destroy_object(o, item)
    if indestructible(o) then return FALSE end
    msg_print("The automatizer destroys " .. object_desc(o, 1, 0) .. ".")
    if item >= 0 then
        inven_item_increase(item, -o.number)
        inven_item_optimize(item)
    else
        floor_item_increase(-item, -o.number)
        floor_item_optimize(-item)
    end
    return TRUE
end

-- What a matching rule does to the object; TRUE when it changed something.
local actions = {
    destroy = destroy_object,
    pickup = function(o, item, root)
        if item >= 0 then return FALSE end
        object_pickup(-item)
        return TRUE
    end,
    inscribe = function(o, item, root)
        if o.note ~= 0 then return FALSE end
        o.note = quark_add(root.args.inscription or "@auto")
        return TRUE
    end,
    nothing = function(o, item, root) return FALSE end,
}

-- The first rule that matches acts; item is the pack slot, or minus the floor object's index.
function apply_rules(o, item)
    if o.k_idx == 0 then return FALSE end
    for i = 0, __rules_max - 1 do
        local root = __rules[i].table
        if matches(root, o) then
            local act = actions[root.args.type] or actions.nothing
            return act(o, item, root)
        end
    end
    return FALSE
end

-- How deep clauses may sit inside a rule, the rule itself being level 1. Matching and drawing walk
-- the tree, so a rules file must not hand over one of any depth.
automatizer_depth_max = 40

-- Nil when the tree is sound; otherwise why not. Each clause may sit in one place only: a clause held
-- twice, or inside itself, would make every walk of the tree endless or explode.
function automatizer_tree_fault(root)
    local seen = {}
    local stack = { { node = root, depth = 1 } }
    while #stack > 0 do
        local top = table.remove(stack)
        local n = top.node
        if type(n) ~= "table" or type(n.kids) ~= "table" then return "is not a tree of clauses" end
        if seen[n] then return "holds a clause twice" end
        seen[n] = true
        if top.depth > automatizer_depth_max then
            return "nests deeper than " .. automatizer_depth_max .. " levels"
        end
        for _, kid in ipairs(n.kids) do stack[#stack + 1] = { node = kid, depth = top.depth + 1 } end
    end
    return nil
end

function automatizer_add_rule(root)
    local fault = automatizer_tree_fault(root)
    if fault then
        local name = type(root) == "table" and type(root.args) == "table" and root.args.name
        msg_print("The rule \"" .. tostring(name or "") .. "\" " .. fault .. ": it is not added.")
        return
    end
    __rules[__rules_max] = { table = root }
    __rules_max = __rules_max + 1
end

-- The quick rule of the destroy command: the same kind, the same family or the same name.
function easy_add_rule(kind, match, status, o)
    local root = automatizer_node("rule", { name = string.sub(object_desc(o, 0, 0), 1, 15), type = kind })
    local clauses = root.kids
    if match == "name" then
        tinsert(clauses, automatizer_node("name", {}, object_desc(o, 0, 0)))
    else
        tinsert(clauses, automatizer_node("tval", {}, tostring(o.tval)))
        if match == "tsval" then tinsert(clauses, automatizer_node("sval", { min = o.sval, max = o.sval })) end
    end
    if status ~= 0 then tinsert(clauses, automatizer_node("status", {}, tostring(o.sense))) end
    automatizer_add_rule(root)
    msg_print("Rule added.")
end

vyre_dofile("automatizer_editor.lua")

-- The rules saved last time are read by the engine, with only rule_node and automatizer_add_rule in
-- reach of the file.
