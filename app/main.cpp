// The quinbo executable; everything it does lives in the quinbo_app library so tests can use it.
#include "app/loop/CommandLine.h"

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv);
}
