/*
 * Hands the command line to RunMain and returns its exit code.
 */
#include "app/Runner.h"

int main(int argc, char** argv) {
    return Placer::RunMain(argc, argv);
}
