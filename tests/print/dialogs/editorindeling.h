#pragma once
// What a document looks like in the editor, read back from its text edit
// as laid out: per paragraph its text, the lines it takes, where each
// field after a tab stands, and the look of its characters. The editor's
// tests compare it with the rich text the document was printed as.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qtcodec.h"
#include "print/dialogs/rtfqtdocument.h"
#include "print/output/opnamedoel.h"
#include "print/output/rtfmodel.h"

namespace editorindeling {

// A run of characters of one look: the font the screen draws with (not
// the asked name: Arial is drawn as its metric twin), size, styles.
struct TLook {
  int Lengte = 0;
  QString Beschrijving;
  bool operator==(const TLook&) const = default;
};

struct TAlinea {
  QString Tekst;
  int Lijnen = 0;
  // The field after each tab: x of its first and past its last character.
  std::vector<std::pair<qreal, qreal>> Velden;
  // The text between the tabs (the first piece before any tab) and x of
  // its first character: where a printed field shows.
  std::vector<std::pair<QString, qreal>> Stukken;
  std::vector<TLook> Looks;
  bool operator==(const TAlinea&) const = default;
};

inline QString Beschrijf(const QString& familie, qreal punten, bool vet, bool cursief, bool onder,
                         bool door) {
  return QString("%1 %2pt%3%4%5%6")
      .arg(QFontInfo(QFont(familie)).family())
      .arg(punten)
      .arg(vet ? " vet" : "")
      .arg(cursief ? " cursief" : "")
      .arg(onder ? " onderstreept" : "")
      .arg(door ? " doorgehaald" : "");
}

inline void VoegToe(std::vector<TLook>& looks, int lengte, const QString& beschrijving) {
  if (lengte <= 0) return;
  if (!looks.empty() && looks.back().Beschrijving == beschrijving) looks.back().Lengte += lengte;
  else looks.push_back({lengte, beschrijving});
}

// The editor's document as it is laid out now (the layout is finished
// first: the text edit lays out lazily).
inline std::vector<TAlinea> LeesIndeling(QTextEdit& editor) {
  QTextDocument& doc = *editor.document();
  (void)doc.documentLayout()->blockBoundingRect(doc.lastBlock());
  std::vector<TAlinea> uit;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    TAlinea a;
    a.Tekst = b.text();
    const QTextLayout* l = b.layout();
    a.Lijnen = l->lineCount();
    if (a.Lijnen > 0) {
      // A field's place on the line that holds it.
      const auto x = [l](int pos) { return l->lineForTextPosition(pos).cursorToX(pos); };
      int begin = -1;
      int stuk = 0;
      for (int i = 0; i <= a.Tekst.size(); ++i) {
        if (i < a.Tekst.size() && a.Tekst[i] != QChar('\t')) continue;
        if (begin >= 0) a.Velden.emplace_back(x(begin), x(i));
        a.Stukken.emplace_back(a.Tekst.mid(stuk, i - stuk), x(stuk));
        begin = stuk = i + 1;
      }
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat c = f.charFormat();
      VoegToe(a.Looks, f.length(),
              Beschrijf(c.fontFamilies().toStringList().value(0), c.fontPointSize(),
                        c.fontWeight() >= QFont::Bold, c.fontItalic(), c.fontUnderline(),
                        c.fontStrikeOut()));
    }
    uit.push_back(std::move(a));
  }
  return uit;
}

// The looks the model's paragraph asks for.
inline std::vector<TLook> LooksVan(const TRtfDocument& model, const TRtfAlinea& a) {
  std::vector<TLook> looks;
  for (const TRtfStuk& s : a.Stukken) {
    const TRtfTekenOpmaak& o = s.Opmaak;
    const std::string font = o.Font >= 0 && o.Font < static_cast<int>(model.Fonts.size())
                                 ? model.Fonts[static_cast<std::size_t>(o.Font)]
                                 : std::string();
    VoegToe(looks, static_cast<int>(platform::qt::toQString(s.Tekst).size()),
            Beschrijf(platform::qt::toQString(font), o.HalvePunten / 2.0, o.Vet, o.Cursief,
                      o.Onderstreept, o.Doorgehaald || o.DubbelDoorgehaald));
  }
  return looks;
}

// Every paragraph of the model is one line of the editor, with its text,
// its fields at their tab stops (a left stop holds the field's start, a
// right stop its end, a centred stop its middle) and its looks. The first
// few paragraphs that differ are reported.
inline void VergelijkMetModel(const std::vector<TAlinea>& indeling, const TRtfDocument& model) {
  EXPECT_EQ(indeling.size(), model.Alineas.size());
  int verschillen = 0;
  for (std::size_t i = 0; i < std::min(indeling.size(), model.Alineas.size()) && verschillen < 5; ++i) {
    const TAlinea& a = indeling[i];
    const TRtfAlinea& m = model.Alineas[i];
    QString tekst;
    for (const TRtfStuk& s : m.Stukken) tekst += platform::qt::toQString(s.Tekst);
    std::string waarom;
    if (a.Tekst != tekst) waarom += " text \"" + tekst.toStdString() + "\";";
    if (a.Lijnen != 1) waarom += " laid out in " + std::to_string(a.Lijnen) + " lines;";
    if (a.Looks != LooksVan(model, m)) waarom += " other fonts or styles;";
    if (a.Velden.size() > m.Tabs.size()) waarom += " a field without a tab stop of its own;";
    for (std::size_t k = 0; k < std::min(a.Velden.size(), m.Tabs.size()); ++k) {
      const auto [begin, eind] = a.Velden[k];
      if (begin == eind) continue;  // an empty field (a rule's tab run)
      const qreal stop = TwipsNaarPixels(m.Tabs[k].Positie);
      const qreal staat = m.Tabs[k].Soort == TRtfTabSoort::Rechts   ? eind
                          : m.Tabs[k].Soort == TRtfTabSoort::Midden ? (begin + eind) / 2
                                                                     : begin;
      if (std::abs(staat - stop) > 0.5)
        waarom += " field " + std::to_string(k + 1) + " at " + std::to_string(staat) + " instead of " +
                  std::to_string(stop) + ";";
    }
    if (waarom.empty()) continue;
    ++verschillen;
    ADD_FAILURE() << "paragraph " << i << " \"" << a.Tekst.toStdString() << "\":" << waarom;
  }
}

// Where the editor's line leaves a left-aligned field of the printed line
// that holds text somewhere else than on paper: each starts a piece of its
// own (after a tab, or at the line's start) at x of the field's column,
// also where it starts in the column the field before it ends in. Columns
// count from 1 with the margin's blanks (linkerM); "" when every such
// field is in its place.
inline std::string LinksVeldenNietOpHunKolom(const TAlinea& a, const TOpgenomenRegel& gedrukt, int twipsPerKolom,
                                             int linkerM) {
  std::string waarom;
  std::size_t volgende = 0;
  for (const TOpgenomenVeld& v : gedrukt.Velden) {
    if (v.Uitlijning != TUitlijning::Links) continue;
    const QString tekst = platform::qt::toQString(v.Tekst);
    const QString kern = tekst.trimmed();
    // A rule drawn over a field is no text.
    if (kern.isEmpty() || kern.count('-') == kern.size() || kern.count('=') == kern.size()) continue;
    const int kolom = v.Begin - linkerM - 1;
    const qreal x = TwipsNaarPixels(kolom * twipsPerKolom);
    std::size_t k = volgende;
    while (k < a.Stukken.size() && !a.Stukken[k].first.startsWith(kern)) ++k;
    if (k == a.Stukken.size()) {
      waarom += " \"" + kern.toStdString() + "\" (column " + std::to_string(kolom) +
                ") does not start a field of its own;";
      continue;
    }
    if (std::abs(a.Stukken[k].second - x) > 0.5)
      waarom += " \"" + kern.toStdString() + "\" at " + std::to_string(a.Stukken[k].second) + " instead of " +
                std::to_string(x) + " (column " + std::to_string(kolom) + ");";
    volgende = k + 1;
  }
  return waarom;
}

}  // namespace editorindeling
