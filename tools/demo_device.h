// The demo device as an installer configured it: a VX-16 in a small house with
// a home office. Lights, a garden pump, two blind pairs, a fan coil and two
// heating valves on the outputs; a logic AND, a staircase timer and a service
// counter in the first function group; two scenes; a timer script; the
// Programmer working mode. Besides the device blob it gives every object's
// group addresses, so that the project the build lays out agrees with it.
#pragma once

#include <string>
#include <vector>

#include "ostrel/project/device_blob.h"

struct DemoGroupAddress {
  std::string address;  // main/middle/sub
  std::string name;
};

// The group addresses one object slot is associated with.
struct DemoAssociations {
  int slot;
  std::vector<std::string> addresses;
};

struct DemoDevice {
  project::DeviceBlob blob;
  std::vector<DemoGroupAddress> groupAddresses;
  std::vector<DemoAssociations> associations;
};

// Throws std::runtime_error when the description does not fit the blob (a
// full range, a name ETS3 would cut, a script that does not fit its slot, an
// unknown group address).
DemoDevice BuildDemoDevice();
