// The last step of a save that looks at what it replaces: the file under
// the name is replaced only as the look saw it, in one step with the
// rename, also when another program renames its file onto the name in
// between; as the ordinary user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/atomicfile.h"
#include "platform/placefile.h"
#include "as_other_user.h"
#include "tempdir.h"

namespace {

std::string InhoudVan(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Schrijf(const std::string& pad, const std::string& inhoud) { std::ofstream(pad, std::ios::binary) << inhoud; }

// The test's folder becomes the ordinary user's (nobody under root).
void VoorDeGebruiker(const TempDir& map) {
  if (::geteuid() != 0) return;
  openForOtherUsers(map.path());
  ASSERT_EQ(::chown(map.path().c_str(), 65534, 65534), 0);
}

}  // namespace

// Another program renames its file onto the name right after the look
// (which accepted what it saw): what the rename would replace is then not
// what was looked at; it is looked at again, refused, and stays. Whether
// the name bore a file at the first look or nothing.
TEST(PlaceNewFile, AFileRenamedOntoTheNameAfterTheLookIsNeverReplaced) {
  for (const bool eerderDaar : {true, false}) {
    SCOPED_TRACE(eerderDaar ? "the name bore the return's file" : "the name bore nothing");
    TempDir map;
    VoorDeGebruiker(map);
    const std::string doel = map.file("Jansen.E21A");
    EXPECT_TRUE(asUserWithoutRights([&] {
      if (eerderDaar) Schrijf(doel, "eigen");
      int blikken = 0;
      bool eersteGoed = false;
      bool geweigerd = false;
      try {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("nieuw");
        schrijver.replaceOnlyIf([&](const struct stat* onder) {
          if (++blikken > 1) throw std::runtime_error("een ander bestand");
          eersteGoed = eerderDaar ? onder != nullptr : onder == nullptr;
          Schrijf(map.file("ander"), "van de ander");
          if (std::rename(map.file("ander").c_str(), doel.c_str()) != 0) throw std::logic_error("rename");
        });
        schrijver.commit();
      } catch (const std::runtime_error&) {
        geweigerd = true;
      }
      const bool goed = eersteGoed && geweigerd && blikken == 2 && InhoudVan(doel) == "van de ander";
      const auto aantal = std::distance(std::filesystem::directory_iterator(map.path()), {});
      if (!goed || aantal != 1)
        std::fprintf(stderr, "blikken %d, geweigerd %d, inhoud '%s', %ld entries\n", blikken, geweigerd,
                     InhoudVan(doel).c_str(), static_cast<long>(aantal));
      return goed && aantal == 1;
    }));
  }
}

// The look accepts: the file it saw is replaced, the new one bears the
// name, and nothing else is left in the folder; a look that refuses
// leaves the file and no new one.
TEST(PlaceNewFile, WhatTheLookAcceptsIsReplacedAndWhatItRefusesStays) {
  for (const bool aanvaard : {true, false}) {
    SCOPED_TRACE(aanvaard ? "accepted" : "refused");
    TempDir map;
    VoorDeGebruiker(map);
    const std::string doel = map.file("Jansen.E21A");
    EXPECT_TRUE(asUserWithoutRights([&] {
      Schrijf(doel, "eigen");
      struct stat gezien {};
      if (::stat(doel.c_str(), &gezien) != 0) return false;
      bool zelfde = false;
      bool geweigerd = false;
      try {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("nieuw");
        schrijver.replaceOnlyIf([&](const struct stat* onder) {
          zelfde = onder && onder->st_ino == gezien.st_ino && onder->st_dev == gezien.st_dev;
          if (!aanvaard) throw std::runtime_error("geweigerd");
        });
        schrijver.commit();
      } catch (const std::runtime_error&) {
        geweigerd = true;
      }
      const auto aantal = std::distance(std::filesystem::directory_iterator(map.path()), {});
      return zelfde && geweigerd != aanvaard && InhoudVan(doel) == (aanvaard ? "nieuw" : "eigen") && aantal == 1;
    }));
  }
}
