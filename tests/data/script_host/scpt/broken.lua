-- A script with a syntax error: running it reports the error and goes on.
this is not lua
