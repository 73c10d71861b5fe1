// Keys, clicks and drags that make no sense. The same seed gives the same ones.
#pragma once

#include <random>
#include <string>

#include "tests/harness/setup_machine.h"

class RandomUser {
 public:
  explicit RandomUser(uint32_t seed) : random_(seed) {}

  // Chooses one key or pointer action, prints it and carries it out.
  void Act(SetupMachine& machine);

  // Lets time pass: mostly too little for the screen to follow, now and then a second.
  void Pause(SetupMachine& machine);

 private:
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  bool OneIn(size_t chances) { return Below(chances) == 0; }

  template <typename Choices>
  auto Pick(const Choices& choices) {
    return choices[Below(std::size(choices))];
  }

  PixelPoint ChoosePlace(SetupMachine& machine);

  std::mt19937 random_;
};
