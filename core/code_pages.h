// The two source code pages: IBM 850 and ISO 8859-1, and the tables that
// convert between them.  Built once at program start, read-only afterwards.
#pragma once

#include <array>

#include "core/short_string.h"

struct Core;

struct CodePageGlobals {
  // Indexed by an IBM 850 code: the ISO 8859-1 code written for it.
  std::array<Byte, 256> Cp850ToIsoTable{};
  // Indexed by an ISO 8859-1 code: the IBM 850 code (0 where there is none).
  std::array<Byte, 256> IsoToCp850Table{};
};

// Builds `Cp850ToIsoTable` and `IsoToCp850Table`.
void InitCodepageTable(Core& c);

// The ISO 8859-1 (Latin-1) code of an IBM 850 character as the published
// code page gives it, or -1 when the character has no Latin-1 form.  Unlike
// `Cp850ToIsoTable` this knows the cent sign and the no-break space.
int Cp850Latin1Code(Byte code);
