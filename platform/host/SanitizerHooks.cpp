// Part of every program in a sanitizer build, so that leak reports are about our own code.

extern "C" {

/// Unloading the graphics driver would make what its globals point at look leaked.
int dlclose(void* /*library*/) { // NOLINT(readability-identifier-naming): the C library's name.
    return 0;
}

/// SDL never shuts D-Bus down.
// The sanitizer's names.
const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    return "leak:libdbus-1.so\n";
}

const char* __lsan_default_options() { // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    return "print_suppressions=0";
}
}
