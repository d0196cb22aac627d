#pragma once
// A print layer that records, an empty return, and helpers to find lines
// and fields in what the documents printed. Every test ends with no line
// dropped from the page buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../output/afdruk_fixture.h"
#include "aangiftebouwer.h"
#include "print/documents/documentstart.h"
#include "print/documents/printprimitieven.h"

class DocumentTest : public AfdrukTest {
 protected:
  void SetUp() override {
    AfdrukTest::SetUp();
    afdruktest::Wis();
    ZetDocumentKolommen();
    ZonderPriveKop = false;
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    EXPECT_EQ(opname.VervallenRegels, 0);
    AfdrukTest::TearDown();
    afdruktest::Wis();
  }

  // Opens a recording job with long pages, runs the routine and closes.
  template <class F>
  void Print(F routine) {
    opname.Wis();
    Kantlijn.clear();
    BovenRegels = 0;
    OnderRegels = 0;
    opname.PaginaLengteBijOpenen = 400;
    Doel = 2;
    ASSERT_TRUE(OpenAfdruk());
    routine();
    PrintBuffer();
    ASSERT_TRUE(SluitAfdruk());
  }

  std::vector<std::string> Regels() const { return opname.Regels(); }
  std::string Alles() const {
    std::string s;
    for (const auto& r : opname.Regels()) s += r + "\n";
    return s;
  }
  bool Bevat(const std::string& tekst) const { return Alles().find(tekst) != std::string::npos; }

  // The recorded line whose text contains the given text (nullptr if none).
  const TOpgenomenRegel* Regel(const std::string& tekst) const {
    for (const auto& p : opname.Paginas)
      for (const auto& r : p.Regels)
        if (r.Tekst().find(tekst) != std::string::npos) return &r;
    return nullptr;
  }
  // The line's text with blanks trimmed at both ends, "" when missing.
  std::string RegelTekst(const std::string& tekst) const {
    const TOpgenomenRegel* r = Regel(tekst);
    if (!r) return "";
    std::string s = r->Tekst();
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b);
  }
  // The first field of the line holding `label` whose text (trimmed)
  // starts with `veld`; nullptr when there is none.
  const TOpgenomenVeld* Veld(const std::string& label, const std::string& veld) const {
    const TOpgenomenRegel* r = Regel(label);
    if (!r) return nullptr;
    for (const auto& v : r->Velden) {
      const auto b = v.Tekst.find_first_not_of(' ');
      if (b != std::string::npos && v.Tekst.compare(b, veld.size(), veld) == 0) return &v;
    }
    return nullptr;
  }
  // The column where `veld`'s text starts on the line holding `label`; 0
  // when missing.
  int Kolom(const std::string& label, const std::string& veld) const {
    const TOpgenomenVeld* v = Veld(label, veld);
    if (!v) return 0;
    return v->Begin + static_cast<int>(v->Tekst.find_first_not_of(' '));
  }
  // The field's end column, begin column and shading (0 / false when the
  // field is missing).
  int Eind(const std::string& label, const std::string& veld) const {
    const TOpgenomenVeld* v = Veld(label, veld);
    return v ? v->Eind : 0;
  }
  int Begin(const std::string& label, const std::string& veld) const {
    const TOpgenomenVeld* v = Veld(label, veld);
    return v ? v->Begin : 0;
  }
  bool Gemarkeerd(const std::string& label, const std::string& veld) const {
    const TOpgenomenVeld* v = Veld(label, veld);
    return v && v->Gemarkeerd;
  }
  TOpgenomenVeld VeldOfLeeg(const std::string& label, const std::string& veld) const {
    const TOpgenomenVeld* v = Veld(label, veld);
    return v ? *v : TOpgenomenVeld{};
  }
  // The end column of the first line whose only text is `tekst` (a caption
  // line); 0 when there is none.
  int EindVanKop(const std::string& tekst) const {
    for (const auto& p : opname.Paginas)
      for (const auto& r : p.Regels) {
        std::string t = r.Tekst();
        const auto b = t.find_first_not_of(' ');
        if (b == std::string::npos || t.substr(b) != tekst) continue;
        for (const auto& v : r.Velden)
          if (v.Tekst.find(tekst) != std::string::npos) return v.Eind;
      }
    return 0;
  }
  int Aantal(const std::string& tekst) const {
    int n = 0;
    for (const auto& r : opname.Regels())
      if (r.find(tekst) != std::string::npos) ++n;
    return n;
  }
};
