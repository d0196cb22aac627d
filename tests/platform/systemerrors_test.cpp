#include <gtest/gtest.h>

#include <cerrno>

#include "platform/systemerrors.h"

using platform::systeemFoutTekst;

TEST(SystemErrors, DutchTextPerErrorNumber) {
  struct { int err; const char* text; } const cases[] = {
      {ENOSPC, "Er is onvoldoende ruimte op de schijf."},
      {EISDIR, "Het pad is een map."},
      {EACCES, "Toegang geweigerd."},
      {EPERM, "Toegang geweigerd."},
      {ENOENT, "Het bestand of de map is niet gevonden."},
      {EROFS, "De schijf is tegen schrijven beveiligd."},
      {ENOTDIR, "Een deel van het pad is geen map."},
      {ENOLCK, "Er zijn geen vergrendelingen meer beschikbaar."},
      {EBADF, "De bestandsingang is ongeldig."},
      {EOPNOTSUPP, "De bewerking wordt niet ondersteund."},
      {ECONNREFUSED, "De verbinding is geweigerd."},
  };
  for (const auto& c : cases) EXPECT_EQ(systeemFoutTekst(c.err), c.text) << c.err;
}

TEST(SystemErrors, UnknownNumberHasNoEnglishText) {
  // An error without a text of its own is named by its number only, never by
  // the system's English description.
  EXPECT_EQ(systeemFoutTekst(EPROTO), "Systeemfout " + std::to_string(EPROTO) + ".");
  EXPECT_EQ(systeemFoutTekst(99999), "Systeemfout 99999.");
}
