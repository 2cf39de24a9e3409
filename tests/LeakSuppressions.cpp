// Leak reports that are not this library's: glibc's newlocale keeps one copy of LOCPATH per
// locale it loads from there and never frees it (the tests that compile their own locales load
// them that way). LeakSanitizer reads this list from every test executable.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}
