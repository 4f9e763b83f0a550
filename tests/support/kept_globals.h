// Engine globals a fixture changes, each put back as it was when the fixture goes (the last kept first).
#pragma once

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
    template <typename T, typename... More> void keep(T& global, More&... more) {
        keep(global);
        keep(more...);
    }

  private:
    std::vector<std::function<void()>> undos;
};
