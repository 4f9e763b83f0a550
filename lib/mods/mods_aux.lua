-- The module registry: modules.lua adds each installed module, and the engine asks through the
-- functions below (module indexes from 0).

__modules = {}
__current_module = nil

-- Adds a module: a table with name, desc (a text or a list of lines), version ({major, minor, patch}),
-- and optionally dir (its folder under the modules folder), folders (names re-pointed into that
-- folder) and any answer of get_module_info.
function add_module(t)
    assert(type(t.name) == "string", "a module needs a name")
    assert(t.version, "module " .. t.name .. " needs a version")
    if type(t.desc) == "table" then t.desc = table.concat(t.desc, "\n") end
    t.desc = t.desc or ""
    __modules[#__modules + 1] = t
end

function max_modules()
    return #__modules
end

local function module_at(i)
    return __modules[i + 1]
end

function get_module_name(i)
    local m = module_at(i)
    return m and m.name or ""
end

function get_module_desc(i)
    local m = module_at(i)
    return m and m.desc or ""
end

-- The module sets itself up: its own folders take the place of the engine's.
function init_module(i)
    local m = module_at(i)
    if not m or not m.dir then return end
    for _, folder in ipairs(m.folders or {}) do
        module_reset_dir(folder, m.dir)
    end
end

function assign_current_module(name)
    for _, m in ipairs(__modules) do
        if m.name == name then __current_module = m end
    end
end

-- The current module's answer to key; numbers default to 0, the version is asked one part at a time.
function get_module_info(key, n)
    local m = __current_module
    if not m then return 0 end
    if key == "version" then return m.version[n] or 0 end
    local v = m[key]
    if v == nil then return 0 end
    if v == true then return 1 end
    if v == false then return 0 end
    return v
end

-- Runs a function the current module gives under key (for example "skill_per_level").
function exec_module_info(key, ...)
    local m = __current_module
    if m and type(m[key]) == "function" then return m[key](...) end
    return nil
end

-- Whether a savefile of the named module can be loaded while the current module runs: only its own.
function module_savefile_loadable(name)
    local m = __current_module
    if m and m.name == name then return 1 end
    return 0
end
