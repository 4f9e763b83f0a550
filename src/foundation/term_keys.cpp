// Each terminal's key ring: the front end queues keys, the engine reads them, waiting through the
// front end's event request.
#include "foundation/term.h"
#include "foundation/term_movie.h"
#include "interface/cmovie.h"

static u16 ring_next(const term_type* t, u16 i) {
    return static_cast<u16>(i + 1 == t->key_size ? 0 : i + 1);
}

// A ring whose head catches up with its tail reads as empty: the keys it held are lost (returns 1).
int Term_queue_key(char k) {
    term_type* t = Term;
    if (!t || !k) return -1;
    t->key_queue[t->key_head] = k;
    t->key_head = ring_next(t, t->key_head);
    return t->key_head == t->key_tail ? 1 : 0;
}

int Term_unget_key(char k) {
    term_type* t = Term;
    if (!t || !k) return -1;
    if (t->key_tail == 0) t->key_tail = t->key_size;
    t->key_tail--;
    t->key_queue[t->key_tail] = k;
    return t->key_head == t->key_tail ? 1 : 0;
}

// Waiting stops when the front end cannot deliver events (no hook, or a failed request), so a read
// never hangs on a front end that will send nothing. Returns 0 with a key, 1 without (ch is then 0).
int Term_read_key(char* ch, int wait, int take) {
    *ch = 0;
    term_type* t = Term;
    if (!t) return 1;
    if (!t->no_idle) Term_xtra(TERM_XTRA_BORED, 0);
    if (term_movie_recording() && !cmovie_paused) term_movie_pause_step();
    if (wait) {
        while (t->key_head == t->key_tail && Term == t)
            if (Term_xtra(TERM_XTRA_EVENT, 1) != 0) break;
    } else if (t->key_head == t->key_tail) {
        Term_xtra(TERM_XTRA_EVENT, 0);
    }
    if (Term != t || t->key_head == t->key_tail) return 1;
    *ch = t->key_queue[t->key_tail];
    if (take) t->key_tail = ring_next(t, t->key_tail);
    return 0;
}

int Term_drop_keys() {
    term_type* t = Term;
    if (!t) return -1;
    Term_xtra(TERM_XTRA_FLUSH, 0);
    t->key_tail = t->key_head;
    return 0;
}
