#pragma once

namespace kavex::host {

/// Everything `main` does; returns the process exit code.
int run(int argc, char *argv[]);

} // namespace kavex::host
