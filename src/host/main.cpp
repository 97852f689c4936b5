// KAVEX: the program the user starts. It prepares the process, creates the main window,
// registers the native plug-ins and runs the app's entry point; it quits when the window closes.
#include "host_process.h"

int main(int argc, char *argv[]) {
    return kavex::host::run(argc, argv);
}
