/*
 * Fills the window registry first, then lets the start-up run the program and give the exit code.
 */
#include "app/registerall.h"
#include "core/startup.h"

int main(int argc, char **argv)
{
    RegisterAllSubsystems();
    return StartUp(argc, argv);
}
