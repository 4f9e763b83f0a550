// The letter-trigram model that generated artifact names are drawn from.
#include "objects/name_trigrams.h"

#include "foundation/format.h"
#include "foundation/random.h"
#include "objects/random_artifacts.h"

s32 name_counts[NAME_CODES][NAME_CODES][NAME_CODES];
s32 name_totals[NAME_CODES][NAME_CODES];
char randart_word[10];

namespace {

const int WORD_END = 26;
// A model that cannot give a fitting word (an empty or odd list) still ends, with this word.
const int MAX_RESTARTS = 100;
const char* const FALLBACK_WORD = "Nameless";

// Only ASCII letters index the tables; a locale's other letters separate words.
int letter_code(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

bool is_vowel(int c) {
    return c == 'a' - 'a' || c == 'e' - 'a' || c == 'i' - 'a' || c == 'o' - 'a' || c == 'u' - 'a';
}

void count(int p2, int p1, int c) {
    name_counts[p2][p1][c]++;
    name_totals[p2][p1]++;
}

// The next code after (p2, p1); the end when the model never saw the pair.
int next_code(int p2, int p1) {
    s32 r = rand_div_int(name_totals[p2][p1]);
    s32 sum = 0;
    for (int c = 0; c < NAME_CODES; c++) {
        sum += name_counts[p2][p1][c];
        if (sum > r) return c;
    }
    return WORD_END;
}

// One attempt at a word; false when it had to start again.
bool try_word() {
    int len = 0, vowels = 0, rejected = 0, p2 = WORD_END, p1 = WORD_END;
    for (;;) {
        int c = next_code(p2, p1);
        if (c == WORD_END) {
            if (len >= 5 && vowels > 0) {
                randart_word[len] = 0;
                randart_word[0] = char(randart_word[0] - 'a' + 'A');
                return true;
            }
            if (++rejected == 10) return false;
            continue;
        }
        if (len == 9) return false;
        randart_word[len++] = char('a' + c);
        if (is_vowel(c)) vowels++;
        p2 = p1;
        p1 = c;
    }
}

} // namespace

void build_name_trigrams(const char* text) {
    int p2 = WORD_END, p1 = WORD_END;
    bool in_word = false;
    for (const char* s = text;; s++) {
        int c = *s ? letter_code(*s) : -1;
        if (c >= 0) {
            count(p2, p1, c);
            p2 = p1;
            p1 = c;
            in_word = true;
        } else if (in_word) {
            count(p2, p1, WORD_END);
            p2 = p1 = WORD_END;
            in_word = false;
        }
        if (!*s) break;
    }
}

const char* make_randart_word() {
    for (int restart = 0; restart < MAX_RESTARTS; restart++)
        if (try_word()) return randart_word;
    format_into(randart_word, sizeof randart_word, "%s", FALLBACK_WORD);
    return randart_word;
}

void make_randart_name(char* buffer) {
    const char* w = make_randart_word();
    format_into(buffer, RANDART_NAME_LEN, rand_div_int(3) != 0 ? "of %s" : "'%s'", w);
}
