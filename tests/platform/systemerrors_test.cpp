/*
 * Checks the Dutch wording of system errors through both forms of systeemFoutTekst. Given an error
 * number it returns a sentence; given an exception it returns an optional, left empty for a plain
 * runtime_error so that the caller can keep that error's own text. The exception cases reuse
 * sentences of the number table, with the path added in brackets where the exception carries one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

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

TEST(SystemErrors, ALibrarysSystemErrorReadsInDutchNamingItsFile) {
  try {
    // The kernel refuses new entries in /proc, even to root, so this throws a filesystem_error
    // without any set-up.
    std::filesystem::create_directory("/proc/boedix-geen-map");
    FAIL() << "a folder was made in /proc";
  } catch (const std::exception& e) {
    const std::optional<std::string> tekst = systeemFoutTekst(e);
    // Asserted, not expected, because the lines below dereference the optional.
    ASSERT_TRUE(tekst.has_value()) << e.what();
    // Searching back from position 0 matches only at the start, so npos means the text is not the
    // numbered fallback.
    EXPECT_EQ(tekst->rfind("Systeemfout", 0), std::string::npos) << *tekst;
    EXPECT_NE(tekst->find("(/proc/boedix-geen-map)"), std::string::npos) << *tekst;
  }
  const std::filesystem::filesystem_error geweigerd("cannot open", "/kantoor/Kant2021",
                                                    std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(systeemFoutTekst(geweigerd), "Toegang geweigerd. (/kantoor/Kant2021)");
  EXPECT_EQ(systeemFoutTekst(std::bad_alloc()), "Onvoldoende geheugen.");
  // No path in this exception, so no brackets follow the sentence.
  EXPECT_EQ(systeemFoutTekst(std::system_error(ENOLCK, std::generic_category())),
            "Er zijn geen vergrendelingen meer beschikbaar.");
  // The program's own errors keep their text.
  EXPECT_FALSE(systeemFoutTekst(std::runtime_error("Het bestand is beschadigd.")).has_value());
}
