/*
 * Tries the label for calculated values on its own, without a form or a binding. The kind set with
 * SetHetType steers the rest: which records ZetWaarde accepts, how a number is written, the
 * default length and whether the label sizes itself. Each case makes a fresh label, so no setting
 * carries over.
 */
#include "ui/controls/calclabel.h"

#include <gtest/gtest.h>

#include "ui/controls/controlfouten.h"

namespace {

std::string Getrimd(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

TEST(TCalcLabel, AnAmountKindShowsZeroWithItsDecimals) {
  TCalcLabel label;
  label.SetHetType(valExt);
  label.SetDecimalen(2);
  TWaardeRec w;
  w.Soort = valExt;
  w.Bedrag = 0.0L;
  label.ZetWaarde(w);
  EXPECT_EQ(Getrimd(label.Caption()), "0,00");
  EXPECT_FALSE(label.AutoSize());  // numbers keep their width
}

TEST(TCalcLabel, ARecordOfAnotherKindRaisesEvalFout) {
  // Kinds need not be equal to fit: valJN takes val1KarStr and valPosInt takes valInt. Yet valInt
  // refuses valExt, and valExt refuses valInt64.
  struct Geval {
    TvalType label, record;
    bool past;
  } gevallen[] = {
      {valTekst, valInt, false},       {valTekst, valTekst, true},     {valDatumEE, valTekstMetAcc, true},
      {valJN, val1KarStr, true},       {valPosInt, valInt, true},      {valInt, valExt, false},
      {valPosExt, valExt, true},       {valInt64, valInt64, true},     {valExt, valInt64, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.label) + " <- " + std::to_string(g.record));
    TCalcLabel label;
    label.SetHetType(g.label);
    TWaardeRec w;
    w.Soort = g.record;
    if (g.past) {
      EXPECT_NO_THROW(label.ZetWaarde(w));
    } else {
      // Caught by hand because the message is checked too; ADD_FAILURE is reached only when
      // nothing was thrown.
      try {
        label.ZetWaarde(w);
        ADD_FAILURE() << "no error";
      } catch (const EvalFout& e) {
        EXPECT_STREQ(e.what(), "Type fout bij het brengen van berekende waarden naar scherm.");
      }
    }
  }
}

TEST(TCalcLabel, MaxLengthEqualToTheKindsDefaultIsStoredAsZero) {
  TCalcLabel label;
  label.SetHetType(valExt);
  label.SetMaxLength(11);  // the default of valExt
  // A stored 0 means "follow the kind", so MaxLength() still answers 11.
  EXPECT_EQ(label.OpgeslagenMaxLength(), 0);
  EXPECT_EQ(label.MaxLength(), 11);
  label.SetMaxLength(7);
  EXPECT_EQ(label.OpgeslagenMaxLength(), 7);
  EXPECT_EQ(label.MaxLength(), 7);
}

TEST(TCalcLabel, CurrencyTextAndDefaults) {
  TCalcLabel label;
  EXPECT_EQ(label.LabelOpmaak(), loGetal);
  EXPECT_EQ(label.HetType(), valInt);
  EXPECT_EQ(label.KolomNr(), -1);
  label.SetValutaStr("  EURO ");
  EXPECT_EQ(label.ValutaStr(), "");  // vdGeen
  label.SetValutaDisp(vdSpeciaal);
  // The text set earlier was kept while hidden; it now shows trimmed and cut to three characters.
  EXPECT_EQ(label.ValutaStr(), "EUR");
  label.SetValutaDisp(vdNormaal);
  EXPECT_EQ(label.ValutaStr(), wtAlgAll::ValutaTeken);
  label.SetHetType(valJN);
  EXPECT_EQ(label.VoorbeeldTekst(), "J/N");
  EXPECT_TRUE(label.AutoSize());
}

}  // namespace
