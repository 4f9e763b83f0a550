// The debug object tools' inspection page: every number of the object and its three flag grids.
#include <utility>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "interface/debug_objects.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_value.h"

namespace {

// Draws one object as a text page of labelled numbers on top and columns of flag marks below.
// wiz_display_item blanks the area, has wiz_display_numbers fill rows 2 to 8, then prints the
// label grids and has wiz_flag_row put a line of marks under each. A grid's text is 32 characters
// wide, one column per flag bit, with the flag's name read downwards: column 0 of the first grid
// spells "str". The constant table holds position and text together, so the marks line up with the
// labels.
struct wiz_flag_grid {
    int col, top;
    int rows;
    const char* text[9];
};

constexpr wiz_flag_grid wiz_grids[3] = {
    {.col = 13,
     .top = 10,
     .rows = 6,
     .text = {"+------------FLAGS1------------+", "AFFECT........SLAY........BRAND.",
              "              cvae      xsqpaefc", "siwdcc  ssidsahanvudotgddhuoclio",
              "tnieoh  trnipttmiinmrrnrrraiierl", "rtsxna..lcfgdkcpmldncltggpksdced"}},
    {.col = 13,
     .top = 17,
     .rows = 6,
     .text = {"+------------FLAGS2------------+", "SUST....IMMUN.RESIST............",
              "        aefcprpsaefcpfldbc sn   ", "siwdcc  cliooeatcliooeialoshtncd",
              "tnieoh  ierlifraierliatrnnnrhehi", "rtsxna..dcedslatdcedsrekdfddrxss"}},
    {.col = 45,
     .top = 10,
     .rows = 9,
     .text = {"+------------FLAGS3------------+", "fe      ehsi  st    iiiiadta  hp",
              "il   n taihnf ee    ggggcregb vr", "re  nowysdose eld   nnnntalrl ym",
              "ec  omrcyewta ieirmsrrrriieaeccc", "aa  taauktmatlnpgeihaefcvnpvsuuu",
              "uu  egirnyoahivaeggoclioaeoasrrr", "rr  litsopdretitsehtierltxrtesss",
              "aa  echewestreshtntsdcedeptedeee"}},
};

template <typename... Args> void wiz_number_row(int row, const char* fmt, Args&&... args) {
    char text[120];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    prt(text, row, 13);
}

void wiz_display_numbers(object_type* o_ptr) {
    char name[OBJECT_NAME_SIZE];
    object_desc_store(name, o_ptr, 1, 3);
    prt(name, 2, 13);
    const object_kind* k = object_kind_of(o_ptr);
    wiz_number_row(4, "kind = %-5d  level = %-4d  tval = %-5d  sval = %-5d", int(o_ptr->k_idx), int(k->level),
                   int(o_ptr->tval), int(o_ptr->sval));
    wiz_number_row(5, "number = %-3d  wgt = %-6d  ac = %-5d    damage = %dd%d", int(o_ptr->number),
                   int(o_ptr->weight), int(o_ptr->ac), int(o_ptr->dd), int(o_ptr->ds));
    wiz_number_row(6, "pval = %-5d  toac = %-5d  tohit = %-4d  todam = %-4d", int(o_ptr->pval),
                   int(o_ptr->to_a), int(o_ptr->to_h), int(o_ptr->to_d));
    wiz_number_row(7, "name1 = %-4d  name2 = %-4d  cost = %ld  pval2 = %-5d", int(o_ptr->name1),
                   int(o_ptr->name2), s32(object_value(o_ptr)), int(o_ptr->pval2));
    wiz_number_row(8, "ident = %04x  timeout = %-d", int(o_ptr->ident), int(o_ptr->timeout));
}

} // namespace

void wiz_flag_row(u32 flags, int row, int col) {
    for (int i = 0; i < 32; i++) {
        // The shifted one is unsigned so that bit 31 can be tested too. Flags of 5 put stars at
        // col and col + 2 and dashes in the other 30 columns.
        const bool set = flags & (1U << i);
        Term_putch(col + i, row, set ? TERM_BLUE : TERM_WHITE, set ? '*' : '-');
    }
}

void wiz_display_item(object_type* o_ptr) {
    // Shorter text would leave the ends of an earlier page standing, so the area is blanked first.
    // Row 0 is left alone because the statistics show their running count there.
    for (int row = 1; row <= 23; row++)
        prt("", row, 11);
    wiz_display_numbers(o_ptr);
    u32 f[5], esp;
    // The call fills six words, but the grids show just the first three.
    object_flags(o_ptr, &f[0], &f[1], &f[2], &f[3], &f[4], &esp);
    for (int g = 0; g < 3; g++) {
        const wiz_flag_grid& grid = wiz_grids[g];
        for (int r = 0; r < grid.rows; r++)
            prt(grid.text[r], grid.top + r, grid.col);
        // The marks go directly below the last label row: 10 + 6 = 16, 17 + 6 = 23 and 10 + 9 =
        // 19.
        wiz_flag_row(f[g], grid.top + grid.rows, grid.col);
    }
}
