// The object record: the widths and signedness the savefile and scripts rely on.
#include <gtest/gtest.h>

#include <type_traits>

#include "objects/object_type.h"

namespace {

// Pins the size and signedness of the record's fields and the numbers behind its ident bits. The
// WIDTH macro builds one row per field, pairing what the compiler reports with the expected
// figures, and a loop compares the two. A deliberate change to a field's type has to be matched in
// its row.
struct field_width {
    const char* name;
    size_t size;
    bool is_signed;
    size_t expected_size;
    bool expected_signed;
};

// The field name serves three times: as text for the failure trace, in sizeof and in decltype. The
// last two are unevaluated, so no object is needed.
#define WIDTH(field, size, is_signed)                                                                        \
    field_width {                                                                                            \
#field, sizeof(object_type::field), std::is_signed_v < decltype(object_type::field)>, size,          \
            is_signed                                                                                        \
    }

TEST(ObjectRecord, FieldWidthsMatchTheirStoredForms) {
    const field_width cases[] = {
        WIDTH(k_idx, 2, true),
        WIDTH(iy, 1, false),
        WIDTH(ix, 1, false),
        WIDTH(tval, 1, false),
        WIDTH(sval, 1, false),
        WIDTH(pval, 4, true),
        WIDTH(pval2, 2, true),
        WIDTH(pval3, 4, true),
        WIDTH(discount, 1, false),
        WIDTH(number, 1, false),
        WIDTH(weight, 4, true),
        WIDTH(elevel, 1, false),
        WIDTH(exp, 4, true),
        WIDTH(name1, 1, false),
        WIDTH(name2, 2, true),
        WIDTH(name2b, 2, true),
        WIDTH(xtra1, 1, false),
        WIDTH(xtra2, 2, true),
        WIDTH(to_h, 2, true),
        WIDTH(to_d, 2, true),
        WIDTH(to_a, 2, true),
        WIDTH(ac, 2, true),
        WIDTH(dd, 1, false),
        WIDTH(ds, 1, false),
        WIDTH(timeout, 2, true),
        WIDTH(ident, 1, false),
        WIDTH(marked, 1, false),
        WIDTH(note, 2, false),
        WIDTH(art_name, 2, false),
        WIDTH(art_flags1, 4, false),
        WIDTH(art_flags5, 4, false),
        WIDTH(art_esp, 4, false),
        WIDTH(obvious_flags1, 4, false),
        WIDTH(obvious_flags5, 4, false),
        WIDTH(obvious_esp, 4, false),
        WIDTH(next_o_idx, 2, true),
        WIDTH(held_m_idx, 2, true),
        WIDTH(sense, 1, false),
        WIDTH(found, 1, false),
        WIDTH(found_aux1, 2, true),
        WIDTH(found_aux4, 2, true),
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
    // field that differs.
    for (const field_width& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected_size);
        EXPECT_EQ(c.is_signed, c.expected_signed);
    }
}

TEST(ObjectRecord, IdentAndSenseValues) {
    const int ident[] = {IDENT_SENSE,  IDENT_FIXED,  IDENT_EMPTY, IDENT_KNOWN,
                         IDENT_STOREB, IDENT_MENTAL, IDENT_CURSED};
    // The array order is the bit order: IDENT_SENSE is 1 << 0 = 1, IDENT_KNOWN is 1 << 3 = 8 and
    // IDENT_CURSED is 1 << 6 = 64. All seven fit the one-byte ident field.
    for (int i = 0; i < int(N_ELEMENTS(ident)); i++)
        EXPECT_EQ(ident[i], 1 << i);
    EXPECT_EQ(SENSE_UNCURSED, 10);
    EXPECT_EQ(OBJ_FOUND_SELFMADE, 9);
}

} // namespace
