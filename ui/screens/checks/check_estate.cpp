// Return checks: the estate items by rubric (own dwelling, real estate,
// earlier inheritances, the detail lines of the rubrics, substantial
// interests, enterprises, separated private assets, mortgages, debts to heirs
// of an earlier-deceased partner, gifts on paper, other debts, funeral
// costs): rules 83-141. Sums of two amounts are checked; an overflow stops
// the group (the check routine reports it as 904).
#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"
#include "ui/screens/checks/rubriclines_p.h"

namespace checks {

using namespace returndata;
using platform::checkedAdd;
using StrTypes::GetalStr;

namespace {

// Highest slot number in a group of acquirers; slots count from 1.
constexpr int kVerkrijgerSlots = 199;

// Takes the widest type in use here, so item numbers, 32-bit amounts and the 64-bit sum of
// purchase prices are formatted alike.
std::string Nr(long long n) { return GetalStr(n); }

// A rate as "-1,50": 12 wide, 2 decimals, trimmed.
std::string Rente(long double r) { return StrTypes::Trim(StrTypes::GetalMetKomma(static_cast<double>(r), 12, 2)); }

bool AdresCompleet(ConstRecordView adres) { return adres.get(TAdresRec::Compleet) != 0; }

// Tests the first entry of the dwelling table and then every entry of the real estate table. The
// tests for one property run from general to special, and each continue ends them where the rest
// does not apply.
void EigenWoningEnOnroerendeZaken(const ReturnData& rd, TControle& c) {
  namespace W = TEigenWoningRec;
  namespace Z = TOnroerendeZaakRec;
  const ConstRecordView woning = rd.EigenWoningTabel.entry(1);
  const ConstRecordView woningAdres = woning.sub(W::Adres);
  if (woning.get(W::Waarde) > 0 && !AdresCompleet(woningAdres)) c.Voeg(83, {AdresMeldingTekst(woningAdres)});

  for (int n = 1; n <= static_cast<int>(Z::kAantal); ++n) {
    const ConstRecordView z = rd.OnroerendeZaakTabel.entry(n);
    // An entry without a positive value counts as unused, whatever else is filled in.
    if (z.get(Z::Waarde) <= 0) continue;
    const ConstRecordView adres = z.sub(Z::Adres);
    const std::string gemeente = z.get(Z::KadastraleGemeente);
    const std::string sectie = z.get(Z::KadastraleSectieNummer);
    if (!AdresCompleet(adres)) {
      // With a cadastral municipality or section present the message is 85 and carries the two
      // joined together, so that the property can be recognised without its address.
      if (gemeente.empty() && sectie.empty())
        c.Voeg(84, {Nr(n), AdresMeldingTekst(adres)});
      else
        c.Voeg(85, {Nr(n), AdresMeldingTekst(adres), gemeente + sectie});
    }
    // Either area being zero is enough for 86, and only for kind '1' with 'd' as its letting code.
    if (z.is(Z::SoortOnroerendeZaak, '1') && z.is(Z::ErgVerhuurd, 'd') &&
        (z.get(Z::VerhuurdeM2) == 0 || z.get(Z::TotaleM2) == 0))
      c.Voeg(86, {Nr(n)});
    // What follows concerns kind '3' alone, and from the status test on only status '1' or '2'.
    if (!z.is(Z::SoortOnroerendeZaak, '3')) continue;
    if (z.get(Z::KgNaamLandGoed).empty()) c.Voeg(87, {Nr(n)});
    if (!(z.is(Z::Landgoedstatus, '1') || z.is(Z::Landgoedstatus, '2'))) continue;
    const std::int32_t economisch =
        checkedAdd(z.get(Z::EconomischeWaardeOpstallen), z.get(Z::EconomischeWaardeLanderijen));
    const std::int32_t bestemming =
        checkedAdd(z.get(Z::BestemmingswaardeOpstallen), z.get(Z::BestemmingswaardeLanderijen));
    // All four part values are in this total, so 88 means that they are zero together.
    if (checkedAdd(economisch, bestemming) == 0) c.Voeg(88, {Nr(n)});
    // The two comparisons are independent. With an economic value of 300, a zoned value of 400 and
    // an entered value of 250, both 89 and 90 are given.
    if (economisch > z.get(Z::Waarde)) c.Voeg(89, {Nr(n)});
    if (economisch < bestemming) c.Voeg(90, {Nr(n)});
  }
}

// Here only a value of exactly zero marks an unused entry, so a negative one is checked too. The
// citizen service number may be left empty; when filled in it must be valid.
void EerdereErfenissen(const ReturnData& rd, TControle& c) {
  namespace B = TOnverdeeldeBoedelRec;
  for (int n = 1; n <= static_cast<int>(B::kAantal); ++n) {
    const ConstRecordView b = rd.OnverdeeldeBoedelTabel.entry(n);
    if (b.get(B::Waarde) == 0) continue;
    const ConstRecordView erflater = b.sub(B::Persoon);
    if (erflater.get(TPersoonRec::Geboortedatum).empty()) c.Voeg(91, {Nr(n)});
    if (erflater.get(TPersoonRec::Achternaam).empty()) c.Voeg(92, {Nr(n)});
    const std::string bsn = erflater.get(TPersoonRec::BSN);
    if (!bsn.empty() && !BSNOk(bsn)) c.Voeg(93, {Nr(n)});
  }
}

// The lines of one rubric, every one of them: a return may hold 1,000.
void Specificatieregels(const ReturnData& rd, TControle& c, std::int64_t somKoopsommen) {
  // Every line is judged by itself, so two lines with a value but no description give 94 twice.
  VoorElkeSpecificatieregel(rd, "340.00", [&](const TSpecificatieLijstRegel& r) {
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(94);
  });
  VoorElkeSpecificatieregel(rd, "350.00", [&](const TSpecificatieLijstRegel& r) {
    // A negative value gives the first message and a positive one without a description the
    // second, so one line never gives both.
    if (r.Waarde < 0) c.Voeg(95, {Nr(r.Waarde)});
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(96);
  });
  VoorElkeSpecificatieregel(rd, "350.10", [&](const TSpecificatieLijstRegel& r) {
    if (r.Waarde < 0) c.Voeg(97, {Nr(r.Waarde)});
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(98);
  });
  VoorElkeSpecificatieregel(rd, "360.10", [&](const TSpecificatieLijstRegel& r) {
    // The small margin keeps a rate that is zero but for rounding from being reported as negative.
    if (r.RentePercentage < -0.00001L) c.Voeg(99);
  });
  const int vorderingen = VoorElkeSpecificatieregel(rd, "360.20", [&](const TSpecificatieLijstRegel& r) {
    if (r.RentePercentage < -0.00001L) c.Voeg(100, {Rente(r.RentePercentage)});
  });
  // Sets the acquirers' side against the rubric: purchase prices were reported, yet the pass over
  // 360.20 returned zero. somKoopsommen must therefore be computed before this method is called.
  if (vorderingen == 0 && somKoopsommen != 0) c.Voeg(101, {Nr(somKoopsommen)});
  VoorElkeSpecificatieregel(rd, "370.10", [&](const TSpecificatieLijstRegel& r) {
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(102);
  });
}

// The purchase prices that the partner (when an acquirer) and the acquirers
// report for business-continuation clauses, items 1 to 10, summed in 64
// bits: the sum of 1,990 amounts need not fit in 32.
std::int64_t SomKoopsommenBedingen(const ReturnData& rd) {
  namespace O = TOvernameRec;
  // Adds item k of the partner's table, only when PartnerIsVerkrijger is set, and item k of every
  // slot of group 0. Partner acquirers, group 1, are left out.
  std::int64_t som = 0;
  for (int k = 1; k <= 10; ++k) {
    if (PartnerIsVerkrijger) som += rd.OndernemingOvernameLangstlevende.entry(k).get(O::Betaald);
    for (int s = 1; s <= kVerkrijgerSlots; ++s)
      som += rd.Verkrijger(0, s).sub(TVerkrijgerRec::Overnames, static_cast<std::size_t>(k)).get(O::Betaald);
  }
  return som;
}

// "(Naam)" or "(nr. k)", k counted within the entry's group.
std::string OndernemingLabel(ConstRecordView ond, int k) {
  // k is the position within the kind, not in the table: entry 23 comes in as 3 and, without a
  // name, reads "(nr. 3)".
  const std::string naam = ond.get(TOndernemingRec::Naam);
  return naam.empty() ? "(nr. " + Nr(k) + ")" : "(" + naam + ")";
}

// For every acquirer slot of group 0 that reports a takeover value on its
// tab F4 for business entry e while the entry has no continuation clause.
void AcquirerCheck(const ReturnData& rd, TControle& c, int e, int nummer, const std::string& label) {
  // A continuation clause on the entry explains any takeover value, so no slot needs to be looked
  // at.
  if (rd.OndernemingTabel.entry(e).get(TOndernemingRec::Voortzettingsbeding) != 0) return;
  for (int s = 1; s <= kVerkrijgerSlots; ++s) {
    // e selects both the entry of OndernemingTabel and the acquirer's item, so the two must stay
    // numbered alike.
    const std::int32_t v =
        rd.Verkrijger(0, s).sub(TVerkrijgerRec::Overnames, static_cast<std::size_t>(e)).get(TOvernameRec::Overname);
    if (v > 0) c.Voeg(nummer, {label, Nr(s), Nr(v)});
  }
}

// One table holds four kinds, told apart only by index: 1 to 5, 6 to 10, 11 to 13 and 21 to 40. A
// change to these ranges must also change the offset subtracted for the label.
void Ondernemingen(const ReturnData& rd, TControle& c) {
  namespace O = TOndernemingRec;
  // checkedAdd makes an overflow stop the checks instead of giving a wrong total that could look
  // like zero.
  auto borGebruikt = [](ConstRecordView o) { return checkedAdd(o.get(O::BorGebruikt1), o.get(O::BorGebruikt2)); };

  // Substantial interests without the facility.
  for (int e = 21; e <= 40; ++e) {
    const ConstRecordView o = rd.OndernemingTabel.entry(e);
    const std::string label = OndernemingLabel(o, e - 20);
    const ConstRecordView adres = o.sub(O::Adres);
    // An entry with a value must be complete. One without a value is only reported, with 106, when
    // its two amounts together are above zero, which shows that the value was forgotten or
    // removed.
    if (o.get(O::Waarde) != 0) {
      if (o.get(O::Naam).empty()) c.Voeg(103, {label});
      if (!AdresCompleet(adres)) c.Voeg(104, {label, AdresMeldingTekst(adres)});
      if (o.get(O::WaardeVoorErfenis) == 0) c.Voeg(105, {label});
    } else if (checkedAdd(o.get(O::BedragZonderBor1), o.get(O::BedragZonderBor2)) > 0) {
      c.Voeg(106, {label});
    }
    // Stands outside the test on the value, so takeover values are also compared for an entry that
    // has none.
    AcquirerCheck(rd, c, e, 107, label);
  }

  // Substantial interests with the facility.
  for (int e = 1; e <= 5; ++e) {
    const ConstRecordView o = rd.OndernemingTabel.entry(e);
    const std::string label = OndernemingLabel(o, e);
    const ConstRecordView adres = o.sub(O::Adres);
    // Same scheme as for entries 21 to 40, but the fallback looks at the parts of the partner and
    // the deceased.
    if (o.get(O::Waarde) != 0) {
      if (o.get(O::Naam).empty()) c.Voeg(108, {Nr(e)});
      if (!AdresCompleet(adres)) c.Voeg(109, {Nr(e), AdresMeldingTekst(adres)});
      if (o.get(O::WaardeVoorErfenis) == 0) c.Voeg(110, {label});
    } else if (checkedAdd(o.get(O::DeelPartner), o.get(O::DeelOverledene)) > 0) {
      c.Voeg(111, {Nr(e)});
    }
    AcquirerCheck(rd, c, e, 112, label);
    // These two rules do not depend on Waarde. A liquidation value without a going-concern value
    // gives 113; a positive amount in the estate while the two used amounts add up to zero gives
    // 114.
    if (o.get(O::GoingConcernWaarde) == 0 && o.get(O::Liquidatiewaarde) > 0) c.Voeg(113, {label});
    if (o.get(O::InNalatenschap) > 0 && borGebruikt(o) == 0) c.Voeg(114, {label});
  }

  // Enterprises.
  for (int e = 6; e <= 10; ++e) {
    const ConstRecordView o = rd.OndernemingTabel.entry(e);
    const std::string label = OndernemingLabel(o, e - 5);
    const ConstRecordView adres = o.sub(O::Adres);
    // Unlike the interests above, an enterprise needs no value before the inheritance, and an
    // entry without a value gives no message about leftover amounts.
    if (o.get(O::Waarde) != 0) {
      if (o.get(O::Naam).empty()) c.Voeg(115, {label});
      if (!AdresCompleet(adres)) c.Voeg(116, {label, AdresMeldingTekst(adres)});
    }
    AcquirerCheck(rd, c, e, 117, label);
    if (o.get(O::GoingConcernWaarde) == 0 && o.get(O::Liquidatiewaarde) > 0) c.Voeg(118, {label});
    if (o.get(O::InNalatenschap) > 0 && borGebruikt(o) == 0) c.Voeg(119, {label});
  }

  // Separated private assets.
  for (int e = 11; e <= 13; ++e) {
    const ConstRecordView o = rd.OndernemingTabel.entry(e);
    const ConstRecordView adres = o.sub(O::Adres);
    // The address matters only when there is a value and the facility is used. Because the value
    // is tested first, the sum is not even computed for an empty entry.
    if (o.get(O::Waarde) != 0 && borGebruikt(o) > 0 && !AdresCompleet(adres))
      c.Voeg(120, {OndernemingLabel(o, e - 10), AdresMeldingTekst(adres)});
  }
}

void Schulden(const ReturnData& rd, TControle& c) {
  namespace H = THypotheekRec;
  namespace S = TSchuldErfgenamenRec;
  for (int n = 1; n <= static_cast<int>(H::kAantal); ++n) {
    const ConstRecordView h = rd.HypotheekTabel.entry(n);
    // Only the account number is required here, and only for a mortgage with a positive value.
    if (h.get(H::Waarde) > 0 && h.get(H::KgHypotheekRekeningNr).empty()) c.Voeg(121, {Nr(n)});
  }

  const std::string& overlijden = c.Overlijdensdatum();
  // Read once before the loop, as every debt is compared with the same number.
  const std::string bsnOverledene = rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN);
  for (int n = 1; n <= static_cast<int>(S::kAantal); ++n) {
    const ConstRecordView s = rd.SchuldErfgenamenTabel.entry(n);
    if (s.get(S::Waarde) <= 0) continue;
    const ConstRecordView partner = s.sub(S::Persoon);
    if (partner.get(TPersoonRec::Achternaam).empty()) c.Voeg(122, {Nr(n)});
    if (partner.get(TPersoonRec::Geboortedatum).empty()) c.Voeg(123, {Nr(n)});
    const std::string eerder = partner.get(TPersoonRec::Overlijdensdatum);
    // The partner must not have died after the deceased: with a death on 1 March 2021, a partner's
    // date of 5 April 2021 gives 125. A missing date gives 124 instead.
    if (eerder.empty())
      c.Voeg(124, {Nr(n)});
    else if (StrTypes::DatumEerder(overlijden, eerder))
      c.Voeg(125, {Nr(n)});
    const long double rente = s.get(S::Rentepercentage);
    const std::int32_t opgebouwd = s.get(S::OpgebouwdeRente);
    // Rate and accrued interest must agree: 2 percent with 0 accrued gives 126, 0 percent with 150
    // accrued gives 127.
    if (rente > 0.0L && opgebouwd == 0) c.Voeg(126, {Nr(n)});
    // The conditional takes the absolute value, so a small deviation on either side of zero counts
    // as no interest.
    if ((rente < 0.0L ? -rente : rente) < 0.0001L && opgebouwd != 0) c.Voeg(127, {Nr(n)});
    if (rente < -0.00001L) c.Voeg(128, {Rente(rente)});
    const std::string bsn = partner.get(TPersoonRec::BSN);
    if (!bsn.empty() && !BSNOk(bsn)) c.Voeg(129, {Nr(n)});
    // The test for empty comes first, as otherwise two missing numbers would count as the same
    // person.
    if (!bsn.empty() && bsn == bsnOverledene) c.Voeg(130, {Nr(n)});
  }
}

// Checks both directions: first each gift with a positive value, then whether each acquirer with
// such an amount has a gift that points to it.
void SchenkingenOpPapier(const ReturnData& rd, TControle& c) {
  namespace P = TSchenkingOpPapierRec;
  for (int n = 1; n <= static_cast<int>(P::kAantal); ++n) {
    const ConstRecordView s = rd.SchenkingOpPapierTabel.entry(n);
    if (s.get(P::Waarde) <= 0) continue;
    const ConstRecordView ontvanger = s.sub(P::Persoon);
    if (ontvanger.get(TPersoonRec::Achternaam).empty()) c.Voeg(131, {Nr(n)});
    const std::string voorletters = ontvanger.get(TPersoonRec::Voorletters);
    // The recipient's initials go into the message when known; without them only the gift's number
    // identifies it.
    if (ontvanger.get(TPersoonRec::Geboortedatum).empty()) {
      if (!voorletters.empty())
        c.Voeg(132, {voorletters, Nr(n)});
      else
        c.Voeg(133, {Nr(n)});
    }
    const std::string bsn = ontvanger.get(TPersoonRec::BSN);
    if (!bsn.empty() && !BSNOk(bsn)) c.Voeg(134, {Nr(n)});
    if (s.get(P::RenteBetaald).empty()) c.Voeg(135);
    if (s.get(P::NogTeBetalenRente) < 0) c.Voeg(136);
    // Applies when the interest was answered with 'n' and the link is below zero; a link of 0
    // gives no message.
    if (s.is(P::RenteBetaald, 'n') && s.get(P::GekoppeldeVerkrijger) < 0) c.Voeg(137, {bsn});
  }

  for (int v = 1; v <= kVerkrijgerSlots; ++v) {
    const ConstRecordView rec = rd.Verkrijger(0, v);
    if (rec.get(TVerkrijgerRec::SchenkingOpPapierF3) <= 0) continue;
    bool gekoppeld = false;
    // Stops at the first gift that points to slot v. If slot 4 has an amount and no entry holds 4
    // as its link, 138 names that acquirer. Gifts without a value count as a link too.
    for (int n = 1; n <= static_cast<int>(P::kAantal) && !gekoppeld; ++n)
      gekoppeld = rd.SchenkingOpPapierTabel.entry(n).get(P::GekoppeldeVerkrijger) == v;
    if (!gekoppeld) c.Voeg(138, {rec.get(TVerkrijgerRec::Naam)});
  }
}

// Negative values on these lines pass without a message; only a positive value needs a
// description.
void AndereSchuldenEnKosten(const ReturnData& rd, TControle& c) {
  VoorElkeSpecificatieregel(rd, "630.20", [&](const TSpecificatieLijstRegel& r) {
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(139);
  });
  VoorElkeSpecificatieregel(rd, "630.30", [&](const TSpecificatieLijstRegel& r) {
    if (r.Waarde > 0 && r.Omschrijving.empty()) c.Voeg(140);
  });
  if (rd.AangifteTellers.get(Teller::CremKost) < 0) c.Voeg(141);
}

}  // namespace

// The order of the calls is the order of the messages. An overflow in a checked sum ends the run
// here, so that after one in Ondernemingen the debts, gifts and costs are not checked.
void ControleerBezittingen(TControle& c) {
  const ReturnData& rd = c.rd;
  EigenWoningEnOnroerendeZaken(rd, c);
  EerdereErfenissen(rd, c);
  Specificatieregels(rd, c, SomKoopsommenBedingen(rd));
  Ondernemingen(rd, c);
  Schulden(rd, c);
  SchenkingenOpPapier(rd, c);
  AndereSchuldenEnKosten(rd, c);
}

}  // namespace checks
