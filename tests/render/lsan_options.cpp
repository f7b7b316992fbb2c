// Points LeakSanitizer at tests/render/lsan.supp whenever this program runs, from ctest or
// by hand; the sanitizer asks for these defaults before main.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "suppressions=" ST_RENDER_LSAN_SUPPRESSIONS; }
