// A shared library that carries the reading module's file name but is
// not the module: it has none of the module's entry points (a file of
// another program, or one copied under the wrong name).
extern "C" __attribute__((visibility("default"))) int boedix_geen_leesmodule() { return 0; }
