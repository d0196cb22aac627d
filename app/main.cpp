/*
 * Passes the untouched arguments to StartProgramma, whose result becomes the exit code.
 */
#include "app/start.h"

int main(int argc, char** argv) { return boedix::StartProgramma(argc, argv); }
