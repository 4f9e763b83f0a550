-- Compiled to a ".luo" by the tests; only the compiled form is run.
compiled_ran = (compiled_ran or 0) + 1
function compiled_answer(x)
    return x * 2, "from luo"
end
