// Plurals of monster race names for the kill count.
#include <cstring>
#include <string>

#include "interface/knowledge_lists.h"

namespace {

// Turns a monster race name into its plural inside the caller's buffer. plural_of tries whole-name
// exceptions and the " of " form first, and only then leaves the last word's ending to
// plural_of_word_end.
bool ends_with(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string plural_of_word_end(std::string s) {
    struct ending {
        const char* from;
        const char* to;
    };
    static const ending endings[] = {
        {.from = "y", .to = "ies"},   {.from = "ouse", .to = "ice"},  {.from = "kelman", .to = "kelmen"},
        {.from = "ex", .to = "ices"}, {.from = "olf", .to = "olves"},
    };
    // The first matching ending wins: "wolf" loses "olf" and gains "olves", giving "wolves". Names
    // that match none fall through to "es" or "s".
    for (const ending& e : endings)
        if (ends_with(s, e.from)) return s.substr(0, s.size() - std::strlen(e.from)) + e.to;
    return s + (ends_with(s, "ch") || ends_with(s, "s") ? "es" : "s");
}

std::string plural_of(const std::string& name) {
    if (name.find("Disembodied hand") != std::string::npos) return "Disembodied hands that strangled people";
    size_t of = name.find(" of ");
    // Only the part before " of " is made plural, by a plain "s" or "es": "Mass of bugs" becomes
    // "Masses of bugs".
    if (of != std::string::npos) {
        std::string head = name.substr(0, of);
        return head + (ends_with(head, "s") ? "es" : "s") + name.substr(of);
    }
    if (name.find("coins") != std::string::npos) return "piles of " + name;
    if (name.find("Manes") != std::string::npos) return name;
    return plural_of_word_end(name);
}

} // namespace

// The plural can be longer than the name's own buffer ("piles of ..."), so it is cut to the buffer.
void plural_race_name(char* name, size_t size) {
    if (!size) return;
    std::string plural = plural_of(name);
    size_t n = plural.size() < size ? plural.size() : size - 1;
    std::memcpy(name, plural.data(), n);
    name[n] = '\0';
}
