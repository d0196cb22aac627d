#pragma once
// The project's source folder and the test binary's data folder, as the build
// wrote them down for this checkout. They are kept out of the compiler's
// command line so that the compiled tests do not depend on where the checkout
// lies (BOEDIX_SOURCE_DIR and BOEDIX_TEST_DATA_DIR expand to these calls).
const char* boedixSourceDir();
const char* boedixTestDataDir();
// The built program, for the tests that start it (BOEDIX_PROGRAMMA).
const char* boedixProgramma();
// The tests' build of the program, which announces when its window shows
// (BOEDIX_PROEFPROGRAMMA; tests/app/proefprogramma/main.cpp).
const char* boedixProefprogramma();
