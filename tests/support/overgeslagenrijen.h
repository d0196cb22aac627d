#pragma once
// The rows of a table test that cannot run here (a file system without
// ACLs, no root to be another user, no tests' accounts): each is noted with
// its reason, the rows that can run still run, and when the object goes
// (at the end of the test) the case skips with those rows and reasons as
// its reason. The run's list (tests/support/test_launcher.cpp) then names
// the case and what it left out; a case that failed stays failed.
//
//   TOvergeslagenRijen overgeslagen;
//   for (const Geval& g : gevallen) {
//     if (g.metAcl && !acl::Ondersteund(map)) {
//       overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
//       continue;
//     }
//     ...
//   }
#include <gtest/gtest.h>

#include <string>

class TOvergeslagenRijen {
 public:
  TOvergeslagenRijen() = default;
  TOvergeslagenRijen(const TOvergeslagenRijen&) = delete;
  TOvergeslagenRijen& operator=(const TOvergeslagenRijen&) = delete;
  ~TOvergeslagenRijen() { Meld(); }

  void Rij(const std::string& rij, const std::string& reden) {
    reden_ += (reden_.empty() ? "" : "; ") + rij + " (" + reden + ")";
  }
  bool Leeg() const { return reden_.empty(); }
  std::string Reden() const { return "rows that cannot run here: " + reden_; }

 private:
  void Meld() const {
    if (!reden_.empty()) GTEST_SKIP() << Reden();
  }

  std::string reden_;
};
