#include "ui/screens/tools/calc/rekenhulpkleuren.h"

std::optional<TRekenhulpKleuren> RekenhulpKleuren(char letter) {
  // Colour values with blue, green, red from high byte to low.
  switch (letter) {
    case 'A': return TRekenhulpKleuren{false, 0xFFFF00u, 0x808000u};  // aqua, teal
    case 'B': return TRekenhulpKleuren{false, 0x800000u, 0xC0C0C0u};  // navy, silver
    case 'C': return TRekenhulpKleuren{false, 0xE0F0F0u, 0x708070u};
    case 'G': return TRekenhulpKleuren{false, 0xC0C0C0u, 0x808000u};  // silver, teal
    case 'N': return TRekenhulpKleuren{false, 0xF6F6F6u, 0x500000u};
    case 'S':  // the system window colour, the system desktop colour
      return TRekenhulpKleuren{true, clSysteemKleur | 5u, clSysteemKleur | 1u};
    case 'T': return TRekenhulpKleuren{false, 0x808000u, 0xC0C0C0u};  // teal, silver
    case 'W': return TRekenhulpKleuren{false, 0xFFFFFFu, 0x808080u};  // white, grey
    default: return std::nullopt;
  }
}

