// Sanitizer settings built into every fuzz target: stop at the first report, with the
// suppressions for known third-party reports.

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:suppressions=" SCORVIA_FUZZ_UBSAN_SUPPRESSIONS;
}
