// The digest that tells whether a file still holds the bytes read or
// written: the standard's own examples, and input fed in parts as a file
// is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/sha256.h"

namespace {

std::string Hex(const TSha256::Uitkomst& d) {
  std::string uit;
  char buf[3];
  for (const auto b : d) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    uit += buf;
  }
  return uit;
}

}  // namespace

TEST(Sha256, TheStandardsExamplesAndTheEdgesOfTheLastBlock) {
  struct Geval {
    const char* waarom;
    std::string invoer;
    const char* digest;
  };
  const Geval gevallen[] = {
      {"nothing", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc: one block", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"56 bytes: the length no longer fits the block",
       "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"a million a's: many blocks", std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(Hex(TSha256::Van(g.invoer)), g.digest);
    // Fed in uneven parts, as a file read in pieces is.
    TSha256 delen;
    for (std::size_t i = 0; i < g.invoer.size(); i += 4093) delen.Voeg(std::string_view(g.invoer).substr(i, 4093));
    EXPECT_EQ(Hex(delen.Klaar()), g.digest);
  }
}
