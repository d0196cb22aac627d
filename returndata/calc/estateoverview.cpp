/*
 * Turns rubric totals, business entries and the lines already added by the estate step into the
 * estate overview, its balances and the return's counters. BerekenBoedeloverzicht fills the
 * remaining source lines, then the share column, the subtotals and the net estate.
 * BerekenLegitiemePortie takes that net estate from Erfenis, so it has to run afterwards. Both
 * replace their results instead of adding to them, so a rerun on the same input gives the same
 * figures.
 */
#include "returndata/calc/estateoverview.h"

#include <initializer_list>

#include "platform/checked.h"
#include "returndata/records/fields.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrictotals.h"
#include "returndata/records/scalarfields.h"

TBoedelOverzicht Boedeloverzicht;
TBoedelOverzicht& BoedelOverzichtTabel = Boedeloverzicht;

std::size_t TBoedelOverzicht::index(int kolom, int regel) {
  if (kolom < 0 || kolom >= kKolommen) returndata::rangeError("estate overview column", kolom);
  if (regel < 0 || regel >= kRegels) returndata::rangeError("estate overview line", regel);
  return static_cast<std::size_t>(kolom * kRegels + regel);
}

void TBoedelOverzicht::tel(int kolom, int regel, std::int32_t bedrag) {
  const std::size_t i = index(kolom, regel);
  v_[i] = platform::checkedAdd(v_[i], bedrag);
}

void TBoedelOverzicht::wisRegel(int regel) {
  set(kPrive, regel, 0);
  set(kGemeenschap, regel, 0);
}

void TBoedelOverzicht::telDelen(int regel, std::int32_t prive, std::int32_t gemeenschap) {
  tel(kPrive, regel, prive);
  tel(kGemeenschap, regel, gemeenschap);
}

namespace {

namespace RT = returndata::Rubriektotaal;
namespace T = returndata::Teller;
namespace O = returndata::TOndernemingRec;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

constexpr int P = TBoedelOverzicht::kPrive;
constexpr int G = TBoedelOverzicht::kGemeenschap;
constexpr int D = TBoedelOverzicht::kAandeel;
constexpr int S = TBoedelOverzicht::kSom;

std::int32_t Som(std::initializer_list<std::int32_t> bedragen) {
  std::int32_t s = 0;
  for (std::int32_t b : bedragen) s = checkedAdd(s, b);
  return s;
}

// Line l of the private column from totals k..., of the community column
// from totals k+1...
void UitTotalen(const returndata::ReturnData& rd, int regel, std::initializer_list<int> prive) {
  std::int32_t p = 0, g = 0;
  for (int k : prive) {
    p = checkedAdd(p, rd.RubriekTotalen.get(returndata::TellerIndex{k}));
    g = checkedAdd(g, rd.RubriekTotalen.get(returndata::TellerIndex{k + 1}));
  }
  // Set, not added: these lines belong to this step alone, and adding would double them on a
  // second run.
  Boedeloverzicht.set(P, regel, p);
  Boedeloverzicht.set(G, regel, g);
}

void UitOndernemingen(const returndata::ReturnData& rd, int regel, std::initializer_list<int> entries) {
  std::int32_t p = 0, g = 0;
  for (int n : entries) {
    p = checkedAdd(p, rd.OndernemingTabel.entry(n).get(O::PriveDeel));
    g = checkedAdd(g, rd.OndernemingTabel.entry(n).get(O::GemeenschapDeel));
  }
  Boedeloverzicht.set(P, regel, p);
  Boedeloverzicht.set(G, regel, g);
}

void Subtotalen(int c) {
  auto v = [c](int l) { return Boedeloverzicht.get(c, l); };
  auto zet = [c](int l, std::int32_t w) { Boedeloverzicht.set(c, l, w); };
  zet(10, Som({v(19), v(20)}));
  zet(13, Som({v(22), v(23)}));
  std::int32_t bezit = 0;
  for (int l = 0; l <= 13; ++l) bezit = checkedAdd(bezit, v(l));
  zet(34, bezit);
  zet(14, Som({v(0), v(2)}));
  zet(15, Som({v(1), v(3)}));
  zet(24, Som({v(7), v(8)}));
  zet(25, Som({v(11), v(12)}));
  zet(17, Som({v(0), v(1)}));
  zet(16, Som({v(2), v(3), v(4), v(5)}));
  zet(18, Som({v(1), v(3), v(5)}));
  zet(35, Som({v(30), v(31), v(32), v(33)}));
  zet(29, Som({v(32), v(33)}));
  zet(36, checkedSub(v(34), v(35)));
}

}  // namespace

void BerekenBoedeloverzicht() {
  auto& rd = returndata::aangifte();
  auto B = [&rd](returndata::TellerIndex k) { return rd.RubriekTotalen.get(k); };

  UitTotalen(rd, 6, {RT::KunstAntiekPrive.k, RT::VoertuigenPrive.k, RT::InboedelPrive.k, RT::RoerendOverigPrive.k});
  UitTotalen(rd, 8, {RT::ContantPrive.k});
  UitTotalen(rd, 7, {RT::BankPrive.k});
  UitTotalen(rd, 9, {RT::EffectenPrive.k, RT::OverigeEffectenPrive.k});
  UitTotalen(rd, 23, {RT::AndereBezittingenPrive.k});
  UitTotalen(rd, 19, {RT::DirectOpeisbaarPrive.k});
  UitTotalen(rd, 20, {RT::VorderingenPrive.k});
  // Belastingschulden goes into the private column only, so this line can't use the pairing of
  // totals k and k+1 in UitTotalen.
  Boedeloverzicht.set(P, 33, checkedAdd(B(RT::AndereSchuldenPrive), B(RT::Belastingschulden)));
  Boedeloverzicht.set(G, 33, B(RT::AndereSchuldenGemeenschap));

  UitOndernemingen(rd, 11, {14, 19});
  UitOndernemingen(rd, 12, {15});
  UitOndernemingen(rd, 37, {19});
  UitOndernemingen(rd, 38, {14});

  // The deceased's share: a positive odd community amount gives the larger half.
  for (int l = 0; l <= 35; ++l)
    Boedeloverzicht.set(D, l, checkedAdd(Boedeloverzicht.get(P, l),
                                         checkedTrunc(static_cast<long double>(Boedeloverzicht.get(G, l)) / 2.0L + 0.5L)));
  // Runs after the share lines, so the share's subtotals add amounts already rounded per line. Two
  // lines with a community amount of 1 each give a share of 1 + 1 = 2, not half of 2. It also
  // replaces the share loop's values on subtotal lines, which came from subtotals not yet renewed.
  for (int c : {P, G, D}) Subtotalen(c);
  for (int l : {7, 10, 9}) Boedeloverzicht.set(S, l, checkedAdd(Boedeloverzicht.get(P, l), Boedeloverzicht.get(G, l)));

  auto& tel = rd.AangifteTellers;
  tel.set(T::PriveVerm, Boedeloverzicht.get(P, 36));
  tel.set(T::HuwGoedGem, Boedeloverzicht.get(G, 36));
  tel.set(T::CremKost, checkedSub(B(RT::Begrafeniskosten), B(RT::Uitkeringen)));
  // Only an empty choice gets the default; one already made is kept.
  if (rd.AangifteKeuzes.get(returndata::Keuze::FictiesOverslaan).empty())
    rd.AangifteKeuzes.set(returndata::Keuze::FictiesOverslaan, "j");
  tel.set(T::AandelenTotaal, Boedeloverzicht.get(D, 18));
  tel.set(T::AandelenBedrag, B(RT::VerderBedrag));
  tel.set(T::AandelenVerschil, checkedSub(tel.get(T::AandelenTotaal), tel.get(T::AandelenBedrag)));

  // Half the community balance, truncated toward zero.
  const std::int32_t gemeenschap = tel.get(T::HuwGoedGem);
  const long double helft = static_cast<long double>(gemeenschap) / 2.0L;
  tel.set(T::HuwGoedGemHelft, checkedTrunc(gemeenschap >= 0 ? helft + 0.0000001L : helft - 0.0000001L));
  tel.set(T::Nalatenschap, checkedAdd(tel.get(T::HuwGoedGemHelft), tel.get(T::PriveVerm)));
  tel.set(T::Erfenis, checkedSub(checkedSub(tel.get(T::Nalatenschap), tel.get(T::CremKost)), B(RT::OverigeKosten)));
}

void BerekenLegitiemePortie() {
  auto& rd = returndata::aangifte();
  auto& tel = rd.AangifteTellers;
  // The 1 is written back to the return, so a numerator of 0 doesn't survive this step.
  if (tel.get(T::WELinks) == 0) tel.set(T::WELinks, 1);
  tel.set(T::LegitNalatensTot, checkedAdd(tel.get(T::Erfenis), tel.get(T::Toevoeging)));
  const std::int32_t kinderen = checkedAdd(tel.get(T::AantalKinderen), tel.get(T::AantalVooroverledenKinderen));
  tel.set(T::KinderenEnVooroverleden, kinderen);
  // The fraction is 1/2 unless OudRecht is "j"; then two children give 2/3 and three or more 3/4,
  // with predeceased children counted.
  std::int32_t links = 1, rechts = 2;
  if (rd.AangifteKeuzes.get(returndata::Keuze::OudRecht) == "j") {
    if (kinderen == 2) {
      links = 2;
      rechts = 3;
    } else if (kinderen >= 3) {
      links = 3;
      rechts = 4;
    }
  }
  tel.set(T::FactLinks, links);
  tel.set(T::FactRechts, rechts);
  const std::int32_t p = platform::checkedMul(links, tel.get(T::WELinks));
  const std::int32_t q = platform::checkedMul(rechts, tel.get(T::WERechts));
  std::int32_t portie = 0;
  // A fraction of 1 or more gives 0, as does a zero denominator. With 2/3, a share of 1/4 and a
  // total of 120000, p = 2 and q = 12 give 20000; the nudge keeps a quotient just under a whole
  // euro from losing one.
  if (q != 0 && p < q)
    portie = checkedTrunc(static_cast<long double>(p) / q * tel.get(T::LegitNalatensTot) + 0.0000001L);
  tel.set(T::LegitOuders, portie);
}
