// Runs a test program under the process locale that LINTERP_TEST_LOCALE names,
// the way a user's session sets it (de_DE.UTF-8 on Linux, "German" on
// Windows), so that every result is checked under a locale whose C library
// writes decimals with a comma. A run asked for such a locale that cannot have
// it stops at once: passing under the C locale would prove nothing.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_locale {

// Ends the run, saying why: a suite that cannot have its locale proves nothing.
[[noreturn]] inline void stop(const char* format, const char* name, const char* written = "") {
    static_cast<void>(std::fprintf(stderr, format, name, written));
    std::exit(1);
}

inline void applyRequestedLocale() {
    const char* name = std::getenv("LINTERP_TEST_LOCALE");
    if (name == nullptr || *name == '\0') return;
    if (std::setlocale(LC_ALL, name) == nullptr) stop("test locale %s is not available\n", name);
    char written[16];
    if (std::snprintf(written, sizeof written, "%.1f", 1.5) != 3 || std::strcmp(written, "1,5") != 0)
        stop("test locale %s writes 1.5 as \"%s\", not with a comma\n", name, written);
    if (std::printf("Running under the locale %s\n", name) < 0) stop("test locale %s: cannot write to stdout%s\n", name);
}

} // namespace testing_locale
