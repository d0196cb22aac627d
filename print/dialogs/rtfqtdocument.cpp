/*
 * Turns the rich-text model into a QTextDocument and back. VulQTextDocument stores the model
 * without its paragraphs as a property of the document and writes the paragraphs as blocks and
 * runs, whose formats carry the model's own values beside what Qt displays. LeesQTextDocument
 * starts from that stored frame and walks the blocks, taking the carried values where a format has
 * them and working them out from the Qt format where it has not. Fonts and colours that are new to
 * the document are added to the tables of the frame it returns.
 */
#include "print/dialogs/rtfqtdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/qt/qtcodec.h"

namespace {

const char* const kKader = "rtfKader";
const char* const kGeenAlineas = "rtfGeenAlineas";

// Keys for the model values that a Qt format cannot hold exactly. Writing and reading must use the
// same key for a value.
enum Eigenschap : int {
  FontIndex = QTextFormat::UserProperty + 1,
  Dubbel,
  AchtergrondIndex,
  PaginaVeld,
  TabsTwips,
  Rand,
  Opmaak,  // the run was written from the model (its values are exact)
};

// Entry 0 and an index outside the table both give light grey.
QColor Kleur(const TRtfDocument& d, int index) {
  if (index > 0 && index < static_cast<int>(d.Kleuren.size())) {
    const TRtfKleur& k = d.Kleuren[static_cast<std::size_t>(index)];
    return QColor(k.Rood, k.Groen, k.Blauw);
  }
  return QColor(192, 192, 192);
}

// A font index outside the table, or one with an empty name, is shown in Arial; the index itself
// is still stored in the format.
QTextCharFormat TekenFormaat(const TRtfDocument& d, const TRtfStuk& s) {
  const TRtfTekenOpmaak& o = s.Opmaak;
  QTextCharFormat f;
  const std::string font =
      o.Font >= 0 && o.Font < static_cast<int>(d.Fonts.size()) &&
              !d.Fonts[static_cast<std::size_t>(o.Font)].empty()
          ? d.Fonts[static_cast<std::size_t>(o.Font)]
          : std::string("Arial");
  f.setFontFamilies({platform::qt::toQString(font)});
  f.setProperty(FontIndex, o.Font);
  // Sizes are in half points: 21 is 10.5 point.
  f.setFontPointSize(o.HalvePunten / 2.0);
  f.setFontWeight(o.Vet ? QFont::Bold : QFont::Normal);
  f.setFontItalic(o.Cursief);
  f.setFontUnderline(o.Onderstreept);
  // Qt has one kind of strike, so the double one is shown as single and marked with its own
  // property.
  f.setFontStrikeOut(o.Doorgehaald || o.DubbelDoorgehaald);
  f.setProperty(Dubbel, o.DubbelDoorgehaald);
  if (o.Achtergrond > 0) {
    f.setBackground(Kleur(d, o.Achtergrond));
    f.setProperty(AchtergrondIndex, o.Achtergrond);
  }
  if (s.PaginaVeld) f.setProperty(PaginaVeld, true);
  return f;
}

// Each tab is stored twice: in pixels for Qt to lay out, and as position and kind in twips, so
// that reading back involves no rounding.
QTextBlockFormat BlokFormaat(const TRtfAlinea& a) {
  QTextBlockFormat f;
  QList<QTextOption::Tab> tabs;
  QList<QVariant> twips;
  for (const TRtfTab& t : a.Tabs) {
    const QTextOption::TabType soort = t.Soort == TRtfTabSoort::Rechts   ? QTextOption::RightTab
                                       : t.Soort == TRtfTabSoort::Midden ? QTextOption::CenterTab
                                                                         : QTextOption::LeftTab;
    tabs.append(QTextOption::Tab(TwipsNaarPixels(t.Positie), soort));
    twips.append(QVariant::fromValue(QList<int>{t.Positie, static_cast<int>(t.Soort)}));
  }
  f.setTabPositions(tabs);
  f.setProperty(TabsTwips, twips);
  if (a.NieuwePagina) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  if (a.Rand > 0) {
    f.setProperty(Rand, a.Rand);
    // The ruler only makes the border visible, over the full width; the value of Rand travels in
    // its own property.
    f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                  QTextLength(QTextLength::PercentageLength, 100));
  }
  f.setTopMargin(0);
  f.setBottomMargin(0);
  return f;
}

// The stored index holds as long as its table entry still has the format's family name, so two
// entries with the same name keep their own numbers. After a change of font the names differ: the
// table is searched by name, and a name not found is added at the end of kader.
int FontIndexVan(TRtfDocument& kader, const QTextCharFormat& f) {
  const QString naam = f.fontFamilies().toStringList().value(0);
  if (f.hasProperty(FontIndex)) {
    const int i = f.intProperty(FontIndex);
    if (i >= 0 && i < static_cast<int>(kader.Fonts.size()) &&
        platform::qt::toQString(kader.Fonts[static_cast<std::size_t>(i)]) == naam)
      return i;
    if (naam.isEmpty()) return i;
  }
  const std::string n = platform::qt::fromQString(naam);
  for (std::size_t i = 0; i < kader.Fonts.size(); ++i)
    if (kader.Fonts[i] == n) return static_cast<int>(i);
  kader.Fonts.push_back(n);
  return static_cast<int>(kader.Fonts.size()) - 1;
}

int KleurIndexVan(TRtfDocument& kader, const QTextCharFormat& f) {
  if (f.hasProperty(AchtergrondIndex)) return f.intProperty(AchtergrondIndex);
  if (f.background().style() == Qt::NoBrush) return 0;
  const QColor c = f.background().color();
  // Entry 0 stands for no background, so it must exist before a colour is added. In an empty table
  // the first new colour therefore gets index 1, and the search below starts at 1 too.
  if (kader.Kleuren.empty()) kader.Kleuren.push_back(TRtfKleur{});
  for (std::size_t i = 1; i < kader.Kleuren.size(); ++i) {
    const TRtfKleur& k = kader.Kleuren[i];
    if (k.Rood == c.red() && k.Groen == c.green() && k.Blauw == c.blue()) return static_cast<int>(i);
  }
  kader.Kleuren.push_back(TRtfKleur{c.red(), c.green(), c.blue()});
  return static_cast<int>(kader.Kleuren.size()) - 1;
}

TRtfTekenOpmaak OpmaakVan(TRtfDocument& kader, const QTextCharFormat& f) {
  TRtfTekenOpmaak o;
  o.Font = FontIndexVan(kader, f);
  o.HalvePunten = static_cast<int>(std::lround(f.fontPointSize() * 2.0));
  // A format without a point size gives 0 and is read as 12 point.
  if (o.HalvePunten <= 0) o.HalvePunten = 24;
  o.Vet = f.fontWeight() >= QFont::Bold;
  o.Cursief = f.fontItalic();
  o.Onderstreept = f.fontUnderline();
  // The mark counts only while the strike is on, so removing the strike in the editor also ends
  // the double one.
  o.DubbelDoorgehaald = f.fontStrikeOut() && f.boolProperty(Dubbel);
  o.Doorgehaald = f.fontStrikeOut() && !o.DubbelDoorgehaald;
  o.Achtergrond = KleurIndexVan(kader, f);
  return o;
}

}  // namespace

// An inch is 1440 twips or 96 pixels, so 720 twips become 48 pixels.
qreal TwipsNaarPixels(int twips) { return twips * 96.0 / 1440.0; }

// Paper 11906 wide with margins of 1417 on both sides leaves 9072 twips, which is 604.8 pixels.
QSizeF RtfTekstvlak(const TRtfDocument& kader) {
  return QSizeF(TwipsNaarPixels(std::max(kader.PapierBreedte - kader.MargeLinks - kader.MargeRechts, 1440)),
                TwipsNaarPixels(std::max(kader.PapierHoogte - kader.MargeBoven - kader.MargeOnder, 1440)));
}

// Any earlier content goes first. The document ends up unmodified, with nothing of the filling on
// its undo stack.
void VulQTextDocument(const TRtfDocument& model, QTextDocument& document) {
  document.clear();
  TRtfDocument kader = model;
  // The paragraphs live in the document's text from here on; a second copy in the frame would go
  // stale with the first edit.
  kader.Alineas.clear();
  document.setProperty(kKader, QVariant::fromValue(kader));
  // A QTextDocument has at least one block, even when empty. This flag lets the reading tell a
  // model without paragraphs from one with a single empty paragraph.
  document.setProperty(kGeenAlineas, model.Alineas.empty());
  document.setDocumentMargin(0);
  document.setPageSize(RtfTekstvlak(model));
  // A large document repeats a few formats many times: each is made once.
  std::vector<std::pair<TRtfStuk, QTextCharFormat>> tekenFormaten;
  // The reference returned points into the vector and holds only until the next format is added,
  // so it must be used at once.
  const auto tekenFormaat = [&](const TRtfStuk& s) -> const QTextCharFormat& {
    for (const auto& [sleutel, f] : tekenFormaten)
      if (sleutel.Opmaak == s.Opmaak && sleutel.PaginaVeld == s.PaginaVeld) return f;
    tekenFormaten.emplace_back(TRtfStuk{{}, s.Opmaak, s.PaginaVeld}, TekenFormaat(model, s));
    return tekenFormaten.back().second;
  };
  std::vector<std::pair<TRtfAlinea, QTextBlockFormat>> blokFormaten;
  const auto blokFormaat = [&](const TRtfAlinea& a) -> const QTextBlockFormat& {
    for (const auto& [sleutel, f] : blokFormaten)
      if (sleutel.Tabs == a.Tabs && sleutel.Rand == a.Rand && sleutel.NieuwePagina == a.NieuwePagina)
        return f;
    // The key holds just the three fields that BlokFormaat reads. A new field used there must be
    // added to the key and to the comparison, or paragraphs would share a wrong format.
    TRtfAlinea sleutel;
    sleutel.Tabs = a.Tabs;
    sleutel.Rand = a.Rand;
    sleutel.NieuwePagina = a.NieuwePagina;
    blokFormaten.emplace_back(sleutel, BlokFormaat(a));
    return blokFormaten.back().second;
  };
  const bool ongedaan = document.isUndoRedoEnabled();
  // Switched off so that undo cannot take the loaded text away again; the earlier setting returns
  // after the filling.
  document.setUndoRedoEnabled(false);
  QTextCursor c(&document);
  c.beginEditBlock();
  bool eerste = true;
  for (const TRtfAlinea& a : model.Alineas) {
    // The cleared document already has one block. The first paragraph takes it over, as inserting
    // one would leave an empty paragraph on top.
    if (eerste) {
      c.setBlockFormat(blokFormaat(a));
      eerste = false;
    } else {
      c.insertBlock(blokFormaat(a));
    }
    for (const TRtfStuk& s : a.Stukken) c.insertText(platform::qt::toQString(s.Tekst), tekenFormaat(s));
  }
  c.endEditBlock();
  document.setUndoRedoEnabled(ongedaan);
  document.setModified(false);
}

// A document that was not filled from a model gets a default frame with one font and one colour
// entry, so the indexes 0 exist.
TRtfDocument DocumentKader(const QTextDocument& document) {
  const QVariant v = document.property(kKader);
  if (v.canConvert<TRtfDocument>()) return v.value<TRtfDocument>();
  TRtfDocument d;
  d.Fonts = {"Arial"};
  d.Kleuren = {TRtfKleur{}};
  return d;
}

TRtfDocument LeesQTextDocument(const QTextDocument& document) {
  TRtfDocument d = DocumentKader(document);
  d.Alineas.clear();
  const bool geen = document.property(kGeenAlineas).toBool();
  // A block's length includes its separator, so an empty block has length 1. Once text is typed or
  // a second block is added, the paragraphs are read as usual.
  if (geen && document.blockCount() == 1 && document.firstBlock().length() <= 1) return d;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    TRtfAlinea a;
    const QTextBlockFormat bf = b.blockFormat();
    // Tabs written from the model come back in exact twips. Tabs without that property are
    // converted from pixels and rounded: 48 becomes 720.
    if (bf.hasProperty(TabsTwips)) {
      for (const QVariant& t : bf.property(TabsTwips).toList()) {
        const QList<int> p = t.value<QList<int>>();
        if (p.size() == 2) a.Tabs.push_back(TRtfTab{p[0], static_cast<TRtfTabSoort>(p[1])});
      }
    } else {
      for (const QTextOption::Tab& t : bf.tabPositions())
        a.Tabs.push_back(TRtfTab{static_cast<int>(std::lround(t.position * 1440.0 / 96.0)),
                                 t.type == QTextOption::RightTab    ? TRtfTabSoort::Rechts
                                 : t.type == QTextOption::CenterTab ? TRtfTabSoort::Midden
                                                                    : TRtfTabSoort::Links});
    }
    a.NieuwePagina = (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    a.Rand = bf.intProperty(Rand);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      TRtfStuk s;
      QString t = frag.text();
      t.replace(QChar::Nbsp, QChar(0xA0));
      s.Tekst = platform::qt::fromQString(t);
      s.Opmaak = OpmaakVan(d, cf);
      s.PaginaVeld = cf.boolProperty(PaginaVeld);
      if (s.Tekst.empty() && !s.PaginaVeld) continue;
      // Neighbouring runs with equal formatting are joined, so an extra split between fragments
      // does not show in the model. A page field stays a run of its own because printing replaces
      // the whole text of such a run.
      if (!s.PaginaVeld && !a.Stukken.empty() && !a.Stukken.back().PaginaVeld &&
          a.Stukken.back().Opmaak == s.Opmaak) {
        a.Stukken.back().Tekst += s.Tekst;
      } else {
        a.Stukken.push_back(std::move(s));
      }
    }
    d.Alineas.push_back(std::move(a));
  }
  return d;
}
