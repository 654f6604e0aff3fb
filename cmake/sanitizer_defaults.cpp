// Defaults for the sanitizer build, read by the sanitizer runtimes at start.
// The environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) still overrides
// them.

extern "C" {

const char *__asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
           ":check_initialization_order=1:strict_init_order=1";
}

const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Leaks reported from inside system libraries only, each for the reason given.
const char *__lsan_default_suppressions()
{
    // Qt Multimedia's sample cache loads each cue on a thread of its own; a
    // file it cannot read (an empty one) leaves its sample and reader to a
    // deleteLater on that thread, which never runs once the program ends.
    return "leak:libQt6Multimedia.so\n"
           "leak:QSample\n";
}

} // extern "C"
