// Engine globals a fixture changes, each put back as it was when the fixture goes (the last kept first).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class kept_globals {
  public:
    kept_globals() = default;
    kept_globals(const kept_globals&) = delete;
    kept_globals& operator=(const kept_globals&) = delete;
    ~kept_globals() {
        for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo)
            (*undo)();
    }

    template <typename T> void keep(T& global) {
        undos.push_back([&global, was = global]() { global = was; });
    }
    template <typename T, std::size_t N> void keep(T (&global)[N]) {
        std::array<T, N> was;
        std::copy(global, global + N, was.begin());
        undos.push_back([&global, was]() { std::copy(was.begin(), was.end(), global); });
    }
    template <typename T, typename... More> void keep(T& global, More&... more) {
        keep(global);
        keep(more...);
    }

  private:
    std::vector<std::function<void()>> undos;
};
