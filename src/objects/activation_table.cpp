// The look-up of a built-in activation's row across the three parts of the table.
#include "objects/activation_table.h"

#include <array>

namespace {

constexpr int LAST_ACTIVATION = 200;

std::array<const activation_row*, LAST_ACTIVATION + 1> build_index() {
    std::array<const activation_row*, LAST_ACTIVATION + 1> index{};
    for (activation_rows part :
         {activation_rows_artifacts(), activation_rows_objects(), activation_rows_breaths()})
        for (int i = 0; i < part.count; i++)
            index[part.rows[i].number] = &part.rows[i];
    return index;
}

} // namespace

const activation_row* activation_row_at(int number) {
    static const std::array<const activation_row*, LAST_ACTIVATION + 1> index = build_index();
    return (number > 0 && number <= LAST_ACTIVATION) ? index[number] : nullptr;
}
