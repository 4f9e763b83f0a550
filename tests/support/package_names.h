// A script package's registered names read from a data file of tests/data/script, checked against the
// running interpreter: every name there with its kind, every constant with its value, and every
// function refusing no arguments, one too many and each argument of the wrong kind with its own error.
#pragma once

#include <map>
#include <set>
#include <string>

#include <lua.hpp>

struct package_names {
    // The file's name inside tests/data/script.
    std::string file;
    // A script expression for a record of each type the file lists fields of.
    std::map<std::string, std::string> records;
    // A script expression for a valid argument of each letter (n, N, s, o, t, f, m, p).
    std::map<char, std::string> valid;
    // Whole valid argument lists for functions whose arguments need particular values.
    std::map<std::string, std::string> valid_call;
    // Functions whose wrong calls are tested on their own (an overloaded name answers through both forms).
    std::set<std::string> tested_apart;
};

void expect_package_names(lua_State* L, const package_names& names);
// The functions of the file, each refusing wrong calls with its own error text.
void expect_functions_refuse_wrong_calls(lua_State* L, const package_names& names);
