// A program that serves only its starter: it writes its pid, waits for the test's go,
// asks to end with its starter, and then says that it still runs. What it says on
// standard error goes to a file of its own.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/starter.h"

int main() {
  // The files named after the test's base name each step.
  const char* steps = std::getenv("VESPRA_TEST_STEPS");
  if (steps == nullptr) return 2;
  const std::string base = steps;
  const int said = ::open((base + ".said").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (said < 0 || ::dup2(said, STDERR_FILENO) < 0) return 2;
  std::ofstream(base + ".pid") << ::getpid();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(base + ".go")) {
    if (std::chrono::steady_clock::now() > giveUp) return 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EndWithStarter();
  std::ofstream(base + ".running") << "";
  while (std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 0;
}
