#pragma once
// The one reader of the result file gtest writes (--gtest_output=xml), for
// every judge of a test run that reads it: the test launcher
// (tests/support/test_launcher.cpp) and launcher_tests' judge
// (tests/launcher/rechter.cpp). It gives the run in the shape the one rule
// takes (tests/support/testoordeel.h), so that a change of gtest's format
// is met once and the judges cannot read one file two ways. Plain C++: the
// launcher links nothing else.
//
// gtest's XML is its own small, regular subset: elements with attributes,
// CDATA sections, a declaration, comments. The result is whole only where
// the root element, <testsuites>, was closed and nothing but white space
// follows. A listing (--gtest_list_tests) is read the same way: its cases
// have no status.
//
// gtest's stand-in for a failure outside every case (a global set-up that
// failed, written as a nameless case of a suite "NonTestSuiteFailure") is
// no case: its failures count as failures outside every case, which fail
// the run; the cases the set-up kept from running gtest marks skipped, and
// the rule names them.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/testoordeel.h"

// gtest's result is read up to this size: far more than any of our programs
// writes, and a bound on what a broken program can make a judge read.
inline constexpr std::uintmax_t kMaxGtestUitslag = 64u << 20;

// The text of an attribute value: gtest escapes &<>"' and writes control
// characters (a reason's line ends) as character references.
inline std::string GtestOntsnapt(const std::string& s) {
  std::string uit;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      uit += s[i];
      continue;
    }
    const std::size_t eind = s.find(';', i);
    if (eind == std::string::npos || eind - i > 10) {
      uit += s[i];
      continue;
    }
    const std::string naam = s.substr(i + 1, eind - i - 1);
    if (naam == "lt") uit += '<';
    else if (naam == "gt") uit += '>';
    else if (naam == "amp") uit += '&';
    else if (naam == "quot") uit += '"';
    else if (naam == "apos") uit += '\'';
    else if (naam.size() > 1 && naam[0] == '#') {
      const bool hex = naam[1] == 'x' || naam[1] == 'X';
      const unsigned long c = std::strtoul(naam.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
      uit += c < 0x80 ? static_cast<char>(c) : '?';
    } else {
      uit += s.substr(i, eind - i + 1);
    }
    i = eind;
  }
  return uit;
}

// gtest's XML, a result or a listing, from its text.
inline TOordeelUitslag LeesGtestUitslagTekst(const std::string& t) {
  TOordeelUitslag u;
  const auto onheel = [&](const char* waarom) {
    u.heel = false;
    u.waarom = std::string("gtest's result is not whole: ") + waarom;
    return u;
  };
  std::vector<std::string> stapel;
  std::string suite, begin;  // begin: when the run started
  std::vector<bool> buiten;  // per case: gtest's stand-in for what failed outside every case
  bool wortelGesloten = false;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] != '<') {
      if (wortelGesloten && !std::isspace(static_cast<unsigned char>(t[i]))) return onheel("text after its end");
      ++i;
      continue;
    }
    auto tot = [&](const char* eind) -> bool {
      const std::size_t p = t.find(eind, i);
      if (p == std::string::npos) return false;
      i = p + std::strlen(eind);
      return true;
    };
    if (t.compare(i, 2, "<?") == 0) {
      if (!tot("?>")) return onheel("a declaration is cut off");
      continue;
    }
    if (t.compare(i, 4, "<!--") == 0) {
      if (!tot("-->")) return onheel("a comment is cut off");
      continue;
    }
    if (t.compare(i, 9, "<![CDATA[") == 0) {
      if (!tot("]]>")) return onheel("a text section is cut off");
      continue;
    }
    if (wortelGesloten) return onheel("an element after its end");
    if (t.compare(i, 2, "</") == 0) {
      const std::size_t eind = t.find('>', i);
      if (eind == std::string::npos) return onheel("a closing element is cut off");
      std::string naam = t.substr(i + 2, eind - i - 2);
      while (!naam.empty() && std::isspace(static_cast<unsigned char>(naam.back()))) naam.pop_back();
      if (stapel.empty() || stapel.back() != naam) return onheel("an element closes that is not open");
      stapel.pop_back();
      wortelGesloten = stapel.empty();
      i = eind + 1;
      continue;
    }
    // An opening element and its attributes.
    std::size_t j = i + 1;
    while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j])) && t[j] != '>' && t[j] != '/') ++j;
    const std::string naam = t.substr(i + 1, j - i - 1);
    if (naam.empty()) return onheel("an element without a name");
    std::vector<std::pair<std::string, std::string>> attributen;
    bool leeg = false, dicht = false;
    while (j < t.size() && !dicht) {
      if (std::isspace(static_cast<unsigned char>(t[j]))) {
        ++j;
      } else if (t[j] == '>') {
        dicht = true;
        ++j;
      } else if (t.compare(j, 2, "/>") == 0) {
        dicht = leeg = true;
        j += 2;
      } else {
        const std::size_t is = t.find('=', j);
        if (is == std::string::npos || is + 1 >= t.size() || (t[is + 1] != '"' && t[is + 1] != '\''))
          return onheel("an attribute without a value");
        const std::size_t eind = t.find(t[is + 1], is + 2);
        if (eind == std::string::npos) return onheel("an attribute is cut off");
        attributen.emplace_back(t.substr(j, is - j), GtestOntsnapt(t.substr(is + 2, eind - is - 2)));
        j = eind + 1;
      }
    }
    if (!dicht) return onheel("an element is cut off");
    i = j;
    auto attr = [&](const char* a) {
      for (const auto& [n, w] : attributen)
        if (n == a) return w;
      return std::string();
    };
    const std::string ouder = stapel.empty() ? std::string() : stapel.back();
    if (stapel.empty() && naam != "testsuites") return onheel("it is no gtest result");
    if (naam == "testsuites" && stapel.empty()) begin = attr("timestamp");
    if (naam == "testsuite") suite = attr("name");
    if (naam == "testcase" && ouder == "testsuite") {
      TOordeelGeval g;
      // (A mere listing gives a case no class name: the suite's name is it.)
      g.suite = suite;
      g.naam = attr("name");
      g.status = attr("status");
      g.resultaat = attr("result");
      g.gestart = GestartVolgensTijden(attr("timestamp"), begin);
      u.gevallen.push_back(g);
      buiten.push_back(suite == "NonTestSuiteFailure" && g.naam.empty());
    }
    if ((naam == "failure" || naam == "skipped") && ouder == "testcase" && !u.gevallen.empty()) {
      TOordeelGeval& g = u.gevallen.back();
      if (naam == "failure" && buiten.back()) ++u.foutenBuiten;
      else if (naam == "failure") ++g.fouten;
      else if (!buiten.back()) g.redenen.push_back(RedenUitBericht(attr("message")));
    }
    if (!leeg) {
      if (stapel.size() >= 16) return onheel("elements nest too deep");
      stapel.push_back(naam);
    }
    if (leeg && stapel.empty()) wortelGesloten = true;
  }
  if (!wortelGesloten) return onheel("it stops before its end");
  u.heel = true;
  // The stand-in for what failed outside every case is no case of its own.
  std::vector<TOordeelGeval> gevallen;
  for (std::size_t i = 0; i < u.gevallen.size(); ++i)
    if (!buiten[i]) gevallen.push_back(std::move(u.gevallen[i]));
  u.gevallen = std::move(gevallen);
  return u;
}

// gtest's XML, a result or a listing, from its file.
inline TOordeelUitslag LeesGtestUitslag(const std::string& pad) {
  TOordeelUitslag u;
  std::error_code ec;
  const std::uintmax_t grootte = std::filesystem::file_size(pad, ec);
  if (ec) {
    u.waarom = "gtest wrote no result";
    return u;
  }
  if (grootte > kMaxGtestUitslag) {
    u.waarom = "gtest's result is larger than a judge reads";
    return u;
  }
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream s;
  if (!in || !(s << in.rdbuf())) {
    // (An empty file leaves nothing to copy: not whole, below.)
    if (!in || grootte > 0) {
      u.waarom = "gtest's result cannot be read";
      return u;
    }
  }
  return LeesGtestUitslagTekst(s.str());
}
