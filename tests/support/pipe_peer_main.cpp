// vespra_pipe_peer: plays one end of the pipe from a script (see pipe_peer_script.h).
#include <cstdlib>
#include <exception>
#include <iostream>

#include "tests/support/pipe_peer_script.h"

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : std::getenv("VESPRA_PEER_SCRIPT");
  if (path == nullptr) {
    std::cerr << "usage: vespra_pipe_peer SCRIPT (or VESPRA_PEER_SCRIPT=SCRIPT)\n";
    return 2;
  }
  try {
    return RunPeerScript(LoadPeerScript(path));
  } catch (const std::exception& error) {
    std::cerr << "pipe peer: " << error.what() << "\n";
    return 2;
  }
}
