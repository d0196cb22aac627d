#pragma once
// A colleague's folder that lets the ordinary user (bxlid1) in by an ACL
// entry, with the office's folder "sub" in it (or the colleague's folder
// itself), reached as the user reaches it: by its own path, the user's own
// link, the folder mounted into the user's folder, or the user's own
// relative link through the colleague's 0711 home. Root sets the scene in
// a folder every user may pass through; the user acts in a forked child,
// which first runs alsRoot (the mount, in a mount namespace of its own).
// Then the colleague keeps the user out (Sluit), and every refusal names
// the folder that does, as MapWeigert says it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <functional>
#include <string>

#include "platform/filerights.h"
#include "platform/whomaywrite.h"
#include "tests/support/acl.h"
#include "tests/support/as_other_user.h"
#include "tests/support/bindmount.h"
#include "tests/support/test_accounts.h"

namespace collegamap {

enum class Weg { Zelf, Koppeling, Gekoppeld, KoppelingLangsThuis };
// How the colleague keeps the user out: the user's ACL entry removed, the
// folder closed (its mode, which masks the entry), the home on the way
// closed (KoppelingLangsThuis only).
enum class Dicht { AclWeg, MapDicht, ThuisDicht };

struct TScene {
  std::filesystem::path thuis, prive, map, werk;  // map: where the files lie
  std::string gebruikt;   // the folder as the user names it
  std::string via;        // " (via een koppeling: ...)" where a link leads
  std::string geweigerd;  // the colleague's folder as the user reaches it
  std::function<std::string()> alsRoot;  // in the child, as root: the mount ('' made, else why not)
  std::string overslaan;                 // why the scene cannot be made here ('' where it can)
  Weg weg = Weg::Zelf;

  void Sluit(Dicht dicht) const {
    switch (dicht) {
      case Dicht::AclWeg:
        (void)acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}});
        break;
      case Dicht::MapDicht: (void)::chmod(prive.c_str(), 0700); break;
      case Dicht::ThuisDicht: (void)::chmod(thuis.c_str(), 0700); break;
    }
  }

  // The words of the one refusal routine for the folder that keeps the
  // user out, after Sluit(dicht): as the user reached it, the folder that
  // refuses, its owner, rights and whom to ask.
  std::string MapWeigert(Dicht dicht) const {
    const uid_t collega = testaccounts::kCollega.uid;
    const std::string naam = platform::ownerName(collega);
    const std::string gegevens = "(eigenaar: " + naam + ", groep: " + platform::groupName(collega) +
                                 ", rechten: 0700" + (dicht == Dicht::ThuisDicht ? "" : ", met toegangsrechten (ACL)") +
                                 ")";
    const std::string weigert = dicht == Dicht::ThuisDicht ? thuis.string() : geweigerd;
    if (weg == Weg::Zelf)
      return "De map " + gebruikt + " bestaat, maar deze gebruiker (" + kGewoneGebruikerNaam + ") mag er niet in " +
             gegevens + ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" +
             naam + ") of de beheerder deze gebruiker toegang tot de map te geven.";
    return "De map " + gebruikt + via + " ligt in de map " + weigert + ", en daar mag deze gebruiker (" +
           kGewoneGebruikerNaam + ") niet in " + gegevens + ": er kunnen daarom geen bestanden in " + gebruikt +
           " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + naam +
           ") of de beheerder deze gebruiker toegang tot de map " + weigert + " te geven.";
  }
};

// The scene in 'basis' (canonical, every user may pass through it), with
// the files 'namen' in its folder, each the user's (0600); werk is the
// user's own 0700 folder.
inline TScene Maak(const std::filesystem::path& basis, Weg weg, std::initializer_list<const char*> namen) {
  TScene s;
  s.weg = weg;
  const uid_t collega = testaccounts::kCollega.uid;
  const bool langsThuis = weg == Weg::KoppelingLangsThuis;
  s.thuis = basis / "thuis";
  if (langsThuis) {
    std::filesystem::create_directory(s.thuis);
    (void)::chown(s.thuis.c_str(), collega, collega);
    (void)::chmod(s.thuis.c_str(), 0711);
  }
  s.prive = langsThuis ? s.thuis / "prive" : basis / "prive";
  std::filesystem::create_directory(s.prive);
  (void)::chown(s.prive.c_str(), collega, collega);
  (void)::chmod(s.prive.c_str(), 0700);
  if (acl::Zet(s.prive.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGewoneGebruiker}, {acl::EigenGroep, 0},
                                  {acl::Masker, 7}, {acl::Anderen, 0}}) != 0) {
    s.overslaan = "the file system keeps no ACLs";
    return s;
  }
  s.map = weg == Weg::Zelf ? s.prive : s.prive / "sub";
  if (weg != Weg::Zelf) {
    std::filesystem::create_directory(s.map);
    (void)::chown(s.map.c_str(), collega, kGewoneGroep);
    (void)::chmod(s.map.c_str(), 02770);
  }
  for (const char* naam : namen) {
    const std::filesystem::path bestand = s.map / naam;
    std::ofstream(bestand, std::ios::binary) << "AANGIFTE:" << naam;
    (void)::chown(bestand.c_str(), kGewoneGebruiker, kGewoneGroep);
    (void)::chmod(bestand.c_str(), 0600);
  }
  s.werk = basis / "werk";
  std::filesystem::create_directory(s.werk);
  (void)::chown(s.werk.c_str(), kGewoneGebruiker, kGewoneGroep);
  (void)::chmod(s.werk.c_str(), 0700);
  s.gebruikt = s.map.string();
  s.geweigerd = s.prive.string();
  if (weg == Weg::Gekoppeld) {
    const std::string op = (s.werk / "gedeeld").string(), bron = s.prive.string();
    std::filesystem::create_directory(op);
    s.alsRoot = [bron, op] { return GekoppeldInEigenNaamruimte(bron, op); };
    s.gebruikt = op + "/sub";
    s.geweigerd = op;
  } else if (weg != Weg::Zelf) {
    const std::string link = (s.werk / "link").string();
    const std::string doel = langsThuis ? "../thuis/prive/sub" : s.map.string();
    (void)::symlink(doel.c_str(), link.c_str());
    (void)::lchown(link.c_str(), kGewoneGebruiker, kGewoneGroep);
    s.gebruikt = link;
    s.via = " (via een koppeling: " + s.map.string() + ")";
  }
  return s;
}

}  // namespace collegamap
