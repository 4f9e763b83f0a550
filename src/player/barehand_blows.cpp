// The style blow tables for the character sheet, read from the blow tables the fighting styles strike with.
#include "player/barehand_blows.h"

#include <array>
#include <cstddef>

#include "player/martial_arts.h"

namespace {

template <std::size_t N> std::array<style_blow_type, N> style_rows(const martial_arts (&table)[N]) {
    std::array<style_blow_type, N> rows{};
    for (std::size_t i = 0; i < N; i++)
        rows[i] = {table[i].min_level, byte(table[i].dd), byte(table[i].ds)};
    return rows;
}

const std::array<style_blow_type, MARTIAL_ARTS_ROWS> hand_rows = style_rows(martial_arts_table);
const std::array<style_blow_type, BEAR_FORM_ROWS> bear_rows = style_rows(bear_form_table);

} // namespace

const style_blow_type* const barehand_blows = hand_rows.data();
const int barehand_blow_count = MARTIAL_ARTS_ROWS;
const style_blow_type* const bear_blows = bear_rows.data();
const int bear_blow_count = BEAR_FORM_ROWS;
