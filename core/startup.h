// The compiler core's initialisation and the program directory.
#pragma once

#include <array>
#include <string>

#include "core/short_string.h"

struct Core;

struct StartupGlobals {
  // 1 for "a", "e", "i", "o", "u", "y" (lower case only).
  std::array<Byte, 256> VowelTable{};
  // The program file's name as the run time gives it (argv[0]).
  std::string ProgramFileName;
};

// The core's initialisation: message language, character tables, program paths.
void InitCoreUnit(Core& c);
// The program file's directory, without its last separator; empty when the
// name holds none.
std::string ProgramDir(const Core& c);
