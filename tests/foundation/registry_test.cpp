/*
 * Checks how TRegistry answers registry queries from a text file, in which section headings are
 * key paths and the lines below them values. A reader gets its file name on construction and is
 * then only queried. The first test asks about keys, names and values in kInhoud; the second feeds
 * files that are absent, too large, in another encoding or plain junk.
 */
#include "foundation/registry.h"

#include <gtest/gtest.h>

#include "tempdir.h"
#include "testfiles.h"

using wtRegister::HKEY_CURRENT_USER;
using wtRegister::HKEY_LOCAL_MACHINE;
using wtRegister::TRegistry;

namespace {

// Mixes line endings, blanks around the equals sign, quotes, a section without values and a
// repeated section in lower case, so that one file covers them all.
const char* const kInhoud =
    "; written by the installer\r\n"
    "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_ERF2021]\r\n"
    "@=/opt/karvelon/erf2021\r\n"
    "Versie = \"7.1\"\r\n"
    "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\SCW2021]\n"
    "@=/opt/karvelon/\xC5\x81od\xC5\xBA\n"
    "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_ERF2021\\Sub]\r\n"
    "[hkey_current_user\\software\\morvane\\nfopath\\net_erf2021]\r\n"
    "@=/second/section/loses\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Morvane\\Plx\\2021]\r\n"
    "InstallDir=/opt/plx\r\n";

}  // namespace

TEST(Registry, KeysValuesAndSubKeysFollowTheSections) {
  TempDir tmp;
  testfiles::schrijf(tmp.file("Register.ini"), kInhoud);
  const TRegistry r(tmp.file("Register.ini"));
  // A parent key exists because keys lie below it; paths fold ASCII case and
  // take leading, trailing and doubled backslashes.
  EXPECT_TRUE(r.KeyExists(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath"));
  EXPECT_TRUE(r.KeyExists(HKEY_CURRENT_USER, "software\\\\morvane\\nfopath\\"));
  EXPECT_FALSE(r.KeyExists(HKEY_LOCAL_MACHINE, "\\Software\\Morvane\\NfoPath"));
  // Nfo is only the beginning of a key's name; whole names between backslashes must match.
  EXPECT_FALSE(r.KeyExists(HKEY_CURRENT_USER, "\\Software\\Morvane\\Nfo"));
  EXPECT_TRUE(r.HasSubKeys(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath"));
  EXPECT_FALSE(r.HasSubKeys(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath\\SCW2021"));
  // Sub lies one level deeper and the lower-case repeat is the same key, so neither adds a name.
  EXPECT_EQ(r.GetKeyNames(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath"),
            (std::vector<std::string>{"NET_ERF2021", "SCW2021"}));
  // "@" is the default value; the first section of a name wins; quotes go.
  EXPECT_EQ(r.ReadString(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath\\NET_ERF2021", ""), "/opt/karvelon/erf2021");
  EXPECT_EQ(r.ReadString(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath\\NET_ERF2021", "versie"), "7.1");
  // Paths stay UTF-8: the folder is the same folder.
  EXPECT_EQ(r.ReadString(HKEY_CURRENT_USER, "\\Software\\Morvane\\NfoPath\\SCW2021", "@"),
            "/opt/karvelon/\xC5\x81od\xC5\xBA");
  // Filled beforehand, to show that a failed read empties it.
  std::string w = "x";
  EXPECT_FALSE(r.ReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morvane\\Plx\\2021", "ContentDir", w));
  EXPECT_EQ(w, "");
  EXPECT_TRUE(r.ReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morvane\\Plx\\2021", "InstallDir", w));
  EXPECT_EQ(w, "/opt/plx");
}

TEST(Registry, MissingHugeOrForeignFilesReadAsAnEmptyRegistry) {
  TempDir tmp;
  const TRegistry ontbreekt(tmp.file("geen.ini"));
  EXPECT_FALSE(ontbreekt.KeyExists(HKEY_CURRENT_USER, "Software"));
  // Over 4 MiB: not read at all.
  std::string groot = "[HKEY_CURRENT_USER\\Software\\X]\r\n@=y\r\n";
  // 5 MiB of semicolons behind a valid section: if the beginning were read after all, Software\X
  // would be found.
  groot += std::string(5u << 20, ';');
  testfiles::schrijf(tmp.file("groot.ini"), groot);
  EXPECT_FALSE(TRegistry(tmp.file("groot.ini")).KeyExists(HKEY_CURRENT_USER, "Software\\X"));
  // Windows-1252 bytes become UTF-8.
  testfiles::schrijf(tmp.file("ansi.ini"), "[HKEY_CURRENT_USER\\Software\\X]\r\n@=/caf\xE9\r\n");
  EXPECT_EQ(TRegistry(tmp.file("ansi.ini")).ReadString(HKEY_CURRENT_USER, "Software\\X", ""), "/caf\xC3\xA9");
  // Binary junk is no crash.
  std::string rommel;
  // 37 is odd, so the products modulo 256 run through all byte values, 16 times over in 4096
  // bytes.
  for (int i = 0; i < 4096; ++i) rommel += static_cast<char>((i * 37) & 0xFF);
  testfiles::schrijf(tmp.file("rommel.ini"), rommel);
  EXPECT_NO_THROW(TRegistry(tmp.file("rommel.ini")).GetKeyNames(HKEY_CURRENT_USER, ""));
}
