#pragma once
// Scenes for a reader that meets a folder of a colleague's that no longer
// lets the user in, set up as root and acted in by the user (bxgebruiker)
// in a forked child. The colleague (bxcollega) keeps an office folder
// "Erfbelasting" (bxkantoor, 2770) in a folder of its own ("prive"), which
// let the user in; the user reaches the office folder by one of four ways,
// and then the colleague shuts the user out in one of two ways, or removes
// the office folder. Every reader that asks about the folder must name it
// as the user reached it, the folder that refuses, its owner and whom to
// ask, and say "bestaat niet" only where it is gone.
#include <sys/stat.h>
#include <unistd.h>
#include <grp.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acl.h"
#include "ingangen.h"
#include "tempdir.h"
#include "tests/support/as_other_user.h"
#include "tests/support/bindmount.h"
#include "tests/support/test_accounts.h"

namespace geweigerdemap {

namespace fs = std::filesystem;

// How the user reaches the office folder.
enum class Weg {
  Getypt,               // its own path, as typed
  Koppeling,            // the user's own link in the user's home
  Gekoppeld,            // the colleague's folder mounted into the user's home
  KoppelingLangsThuis,  // the user's own relative link through the colleague's 0711 home
};
// What the colleague did.
enum class Hoe {
  AclWeg,     // removed the user's entry from the ACL of its folder
  MapDicht,   // closed its folder (0755 to 0700)
  Ontbreekt,  // removed the office folder: really not there
};

struct Geval {
  std::string waarom;
  Weg weg;
  Hoe hoe;
};

// Every way by every act, each named.
inline std::vector<Geval> AlleGevallen() {
  const std::pair<Weg, const char*> wegen[] = {
      {Weg::Getypt, "its path typed"},
      {Weg::Koppeling, "the user's own link"},
      {Weg::Gekoppeld, "the colleague's folder mounted into the user's home"},
      {Weg::KoppelingLangsThuis, "the user's own relative link through the colleague's 0711 home"},
  };
  const std::pair<Hoe, const char*> hoes[] = {
      {Hoe::AclWeg, "the user's ACL entry removed"},
      {Hoe::MapDicht, "the colleague's folder closed"},
      {Hoe::Ontbreekt, "the office folder removed"},
  };
  std::vector<Geval> uit;
  for (const auto& w : wegen)
    for (const auto& h : hoes) uit.push_back({std::string(w.second) + ", " + h.second, w.first, h.first});
  return uit;
}

inline const TGebruiker& Gebruiker() { return testaccounts::kGebruiker; }
inline const std::string kGebruikerNaam = "bxgebruiker";
inline const std::string kCollegaNaam = "bxcollega";

struct Scene {
  TempDir dir;
  fs::path basis, thuis, prive, gebied;
  std::string pad;        // the office folder as the user reaches it
  std::string via;        // " (via een koppeling: ...)" where a link leads
  std::string geweigerd;  // the folder that refuses, as the user's way reaches it
  std::function<std::string()> alsRoot;  // run in the child before it becomes the user
  std::string nietHier;   // why the scene cannot be set up here (the row is skipped)
  Geval geval;

  explicit Scene(const Geval& g) : geval(g) {
    openForOtherUsers(dir.path());
    basis = fs::canonical(dir.path());
    const uid_t collega = testaccounts::kCollega.uid;
    const gid_t collegaGroep = testaccounts::kCollega.gid;
    thuis = basis / "thuis";
    MaakMap(thuis, Gebruiker().uid, Gebruiker().gid, 0700);
    const bool langsThuis = g.weg == Weg::KoppelingLangsThuis;
    if (langsThuis) MaakMap(basis / "collegathuis", collega, collegaGroep, 0711);
    prive = langsThuis ? basis / "collegathuis" / "prive" : basis / "prive";
    if (g.hoe == Hoe::MapDicht) {
      MaakMap(prive, collega, collegaGroep, 0755);
    } else {
      MaakMap(prive, collega, collegaGroep, 0700);
      if (acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, Gebruiker().uid}, {acl::EigenGroep, 0},
                                    {acl::Masker, 7}, {acl::Anderen, 0}}) != 0)
        nietHier = "the file system keeps no ACLs";
    }
    gebied = prive / "Erfbelasting";
    MaakMap(gebied, collega, testaccounts::kKantoor, 02770);
    pad = gebied.string();
    geweigerd = prive.string();
    switch (g.weg) {
      case Weg::Getypt: break;
      case Weg::Gekoppeld: {
        const fs::path op = thuis / "gedeeld";
        MaakMap(op, Gebruiker().uid, Gebruiker().gid, 0700);
        const std::string bron = prive.string(), doel = op.string();
        alsRoot = [bron, doel] { return GekoppeldInEigenNaamruimte(bron, doel); };
        pad = (op / "Erfbelasting").string();
        geweigerd = op.string();
        break;
      }
      case Weg::Koppeling:
      case Weg::KoppelingLangsThuis: {
        const fs::path link = thuis / "werk";
        fs::create_symlink(langsThuis ? fs::path("../collegathuis/prive/Erfbelasting") : gebied, link);
        (void)::lchown(link.c_str(), Gebruiker().uid, Gebruiker().gid);
        pad = link.string();
        via = " (via een koppeling: " + gebied.string() + ")";
        break;
      }
    }
  }

  // As root: the colleague's act.
  void Weiger() const {
    switch (geval.hoe) {
      case Hoe::AclWeg:
        (void)acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}});
        break;
      case Hoe::MapDicht: (void)::chmod(prive.c_str(), 0700); break;
      case Hoe::Ontbreekt: {
        std::error_code ec;
        fs::remove_all(gebied, ec);
        break;
      }
    }
  }

  // The owner, group and rights of the folder that refuses, as named.
  std::string Gegevens() const {
    const struct group* gr = ::getgrgid(testaccounts::kCollega.gid);
    const std::string groep = gr ? gr->gr_name : "nummer " + std::to_string(testaccounts::kCollega.gid);
    return "(eigenaar: " + kCollegaNaam + ", groep: " + groep + ", rechten: 0700" +
           (geval.hoe == Hoe::AclWeg ? ", met toegangsrechten (ACL))" : ")");
  }

  // The words every reader's box holds: the folder as the user reached it
  // (the office folder, or 'onder' in it: "/DLL"), the folder that refuses
  // with its owner, group and rights, whom to ask; for a folder that is
  // gone, 'ontbreekt'.
  std::vector<std::string> Verwacht(const std::string& onder = "", const std::string& ontbreekt = "bestaat niet") const {
    if (geval.hoe == Hoe::Ontbreekt) return {ontbreekt};
    const std::string langs = via.empty() ? via : " (via een koppeling: " + gebied.string() + onder + ")";
    return {"De map " + pad + onder + langs + " ligt in de map " + geweigerd + ", en daar mag deze gebruiker (" +
                kGebruikerNaam + ") niet in " + Gegevens(),
            "Vraag de eigenaar (" + kCollegaNaam + ") of de beheerder deze gebruiker toegang tot de map " + geweigerd +
                " te geven"};
  }

  // Runs stap in a forked child (after alsRoot) as the user: its text,
  // "SKIP:<why>" where the way cannot be made here, or "VASTGELOPEN".
  std::string AlsGebruiker(const std::function<std::string()>& stap, unsigned seconden = 20) const {
    const TKindUitkomst kind = InKind(
        [&]() -> std::string {
          if (alsRoot) {
            if (std::string niet = alsRoot(); !niet.empty()) return "SKIP:" + niet;
          }
          const TGebruiker& wie = Gebruiker();
          if (::setgroups(wie.groepen.size(), wie.groepen.data()) != 0 || ::setgid(wie.gid) != 0 ||
              ::setuid(wie.uid) != 0)
            return "GEEN GEBRUIKER";
          return stap();
        },
        seconden);
    return kind.beeindigd ? kind.tekst : "VASTGELOPEN " + kind.tekst;
  }

  static void MaakMap(const fs::path& p, uid_t eigenaar, gid_t groep, mode_t modus) {
    fs::create_directories(p);
    (void)::chown(p.c_str(), eigenaar, groep);
    (void)::chmod(p.c_str(), modus);
  }
};

// The box's words hold what the scene expects (Verwacht), and say
// "bestaat niet" or "niet gevonden" only where the folder is gone. Empty
// when they do, else what is wrong.
inline std::string Toets(const Scene& s, const std::string& tekst, const std::string& onder = "",
                         const std::string& ontbreekt = "bestaat niet") {
  std::string fout;
  for (const std::string& deel : s.Verwacht(onder, ontbreekt))
    if (tekst.find(deel) == std::string::npos) fout += "\n  missing: " + deel;
  if (s.geval.hoe != Hoe::Ontbreekt)
    for (const char* nooit : {"bestaat niet", "niet gevonden", "Niet gevonden"})
      if (tekst.find(nooit) != std::string::npos) fout += std::string("\n  says: ") + nooit;
  if (s.geval.hoe == Hoe::Ontbreekt && tekst.find("ligt in de map") != std::string::npos)
    fout += "\n  names a refusing folder for a folder that is gone";
  return fout.empty() ? fout : "in: " + tekst + fout;
}

}  // namespace geweigerdemap
