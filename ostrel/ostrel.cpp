// The program's entry point.
#include "ostrel/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
