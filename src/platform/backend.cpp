// The backend in use, and the one that stands in while none is installed.
#include "platform/backend.h"

namespace {

// Shows nothing, has no events and a clock that never moves.
class backend_none final : public platform_backend {
  public:
    bool next_event(platform_event*, bool) override { return false; }
    s32 ticks_ms() override { return 0; }
    void sleep_ms(int) override {}
};

backend_none none_backend;
platform_backend* installed_backend = nullptr;

} // namespace

platform_backend* backend_current() {
    return installed_backend ? installed_backend : &none_backend;
}

platform_backend* backend_install(platform_backend* backend) {
    platform_backend* previous = installed_backend;
    installed_backend = backend;
    return previous;
}
