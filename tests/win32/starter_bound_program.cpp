// A program that serves only its starter: it writes its pid, waits for the test's go,
// asks to end with its starter, and then says that it still runs.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/process.h"

int main() {
  // The files named after the test's base name each step.
  const char* steps = std::getenv("VESPRA_TEST_STEPS");
  if (steps == nullptr) return 2;
  const std::string base = steps;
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
