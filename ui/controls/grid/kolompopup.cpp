/*
 * Builds the grid's context menu from one constant table, in which a position is at once the
 * item's number, the data of its action and the case that VoerUit runs. Mouse and keyboard meet in
 * VoerUit: a click arrives through the action's signal, a key through VoerSneltoetsUit, which
 * first looks up the item. BijOpenen sets visibility and enabled state each time the menu is about
 * to show, and the key route relies on that same state. Errors from a command are shown here and
 * do not reach Qt's event loop.
 */
#include "ui/controls/grid/kolompopup.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/messages.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"

namespace {

struct TItemDef {
  const char* caption;
  int key;  // 0: none
  bool ctrl;
};

// The order must match the enum Item, since the index is the only link between them. The entry
// with Ctrl+G looks like a separator but has a key: ItemVanToets finds it, and VoerUit then
// converts euro to guilder just as for Ctrl+F.
const TItemDef kItems[TKolomPopUp::AantalItems] = {
    {"&Ongedaan maken", Qt::Key_Z, true},
    {"&Kopieer", Qt::Key_C, true},
    {"&Plak", Qt::Key_V, true},
    {"K&nip", Qt::Key_X, true},
    {"-", 0, false},
    {"&Invoegen blanco regel", Qt::Key_Insert, true},
    {"&Leegmaken regel", Qt::Key_Delete, true},
    {"-", Qt::Key_G, true},
    {"&Euro naar gulden", Qt::Key_F, true},
    {"&Gulden naar euro", Qt::Key_E, true},
    {"&Rekenmachine", Qt::Key_F5, false},
    {"&Datum vandaag", Qt::Key_D, true},
    {"Land&code", Qt::Key_L, true},
    {"Omzetten naar IBAN", Qt::Key_I, true},
    {"&Kalender", Qt::Key_K, true},
    {"-", 0, false},
    {"Kopieer/wis &meerdere cellen...", Qt::Key_A, true},
    {"&Doorkopieren", 0, false},
};

}  // namespace

TKolomPopUp::TKolomPopUp(TKolomGrid* grid) : QMenu(grid), grid_(grid) {
  for (int i = 0; i < AantalItems; ++i) {
    const TItemDef& d = kItems[i];
    QAction* a = nullptr;
    if (QString::fromLatin1(d.caption) == QLatin1String("-")) {
      a = addSeparator();
    } else {
      QString tekst = QString::fromLatin1(d.caption);
      // Qt shows the text after a TAB in a menu's shortcut column. It registers no shortcut, so
      // the key is not taken away from the cell editor.
      if (d.key != 0) tekst += QLatin1Char('\t') + QKeySequence(d.ctrl ? (d.key | Qt::CTRL) : d.key).toString();
      a = addAction(tekst);
      connect(a, &QAction::triggered, this, [this, i] { VoerUit(i); });
    }
    a->setData(i);
    acties_[static_cast<std::size_t>(i)] = a;
  }
  connect(this, &QMenu::aboutToShow, this, [this] {
    try {
      BijOpenen();
    } catch (const std::exception& e) {
      platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
    }
  });
}

int TKolomPopUp::ItemVanToets(int key, Qt::KeyboardModifiers mods) {
  // Only these four modifiers count, so a keypad flag does not spoil a match. The match is exact:
  // Ctrl+Shift+C finds nothing, and F5 counts only without a modifier.
  const Qt::KeyboardModifiers m = mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  for (int i = 0; i < AantalItems; ++i) {
    const TItemDef& d = kItems[i];
    if (d.key == 0 || d.key != key) continue;
    if (m == (d.ctrl ? Qt::ControlModifier : Qt::NoModifier)) return i;
  }
  return -1;
}

bool TKolomPopUp::VoerSneltoetsUit(int key, Qt::KeyboardModifiers mods) {
  const int i = ItemVanToets(key, mods);
  if (i < 0) return false;
  // A disabled item does nothing, yet its key still returns true and so goes no further.
  if (Actie(i)->isEnabled()) VoerUit(i);
  return true;
}

void TKolomPopUp::VoerUit(int index) {
  try {
    TKolomGrid& g = *grid_;
    switch (index) {
      case iOngedaan: g.EditorOngedaanMaken(); break;
      case iKopieer: g.EditorKopieren(); break;
      case iPlak: g.EditorPlakken(); break;
      case iKnip: g.EditorKnippen(); break;
      case iInvoegenRegel: g.InvoegenBlancoRegel(); break;
      case iLeegmakenRegel: g.LeegmakenRegel(); break;
      case iVerborgenEuro:
      case iEuroNaarGulden: g.EuroNaarGulden(); break;
      case iGuldenNaarEuro: g.GuldenNaarEuro(); break;
      case iRekenmachine: g.OpenRekenmachine(); break;
      case iVandaag: g.VulVandaagIn(); break;
      case iLandcode: g.OpenLandKeuze(); break;
      case iIBAN: g.OmzettenNaarIBAN(); break;
      case iKalender: g.OpenKalender(); break;
      case iMeerdereCellen: g.BewerkMeerdereCellen(); break;
      case iDoorkopieren: g.Doorkopieren(); break;
      default: break;
    }
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

void TKolomPopUp::BijOpenen() {
  TKolomGrid& g = *grid_;
  const int kol = g.Col();
  const bool geldig = kol >= 0 && kol < g.ColData().Count();
  if (!geldig || g.IsKolomReadonly(kol)) {
    // Without a valid, writable column everything is hidden. Qt also disables a hidden action, so
    // the shortcuts stop as well.
    for (QAction* a : acties_) a->setVisible(false);
    return;
  }
  // Shows the first eight items again after an earlier opening may have hidden them; the later
  // ones each get their own visibility below.
  for (int i = 0; i <= iVerborgenEuro; ++i) Actie(i)->setVisible(true);
  const TvalType soort = g.Kolom(kol).Validatie();
  const bool mag = g.MagBewerken();
  TZylInplaceEdit* ed = g.InplaceEditor();
  const bool selectie = ed && ed->hasSelectedText();

  Actie(iOngedaan)->setEnabled(g.KanOngedaanMaken());
  Actie(iKopieer)->setEnabled(selectie);
  const QMimeData* klembord = QApplication::clipboard()->mimeData();
  Actie(iPlak)->setEnabled(mag && klembord && klembord->hasText());
  Actie(iKnip)->setEnabled(mag && selectie);
  Actie(iInvoegenRegel)->setEnabled(g.RijCount() > 1);
  Actie(iLeegmakenRegel)->setEnabled(g.KolomCount() >= 1 && g.RijCount() >= 1);

  // A range test, so it depends on the numeric kinds standing next to each other in TvalType.
  const bool getal = soort >= valPosInt && soort <= valInt64;
  const bool tekst = soort == valTekst || soort == valTekstMetAcc;
  Actie(iEuroNaarGulden)->setVisible(mag && getal);
  Actie(iGuldenNaarEuro)->setVisible(mag && getal);
  Actie(iRekenmachine)->setVisible(true);
  Actie(iKalender)->setVisible(mag && (tekst || soort == valDatumEE));
  Actie(iVandaag)->setVisible(mag && (tekst || soort == valDatum || soort == valDatumEE));
  Actie(iLandcode)->setVisible(mag && tekst && g.Kolom(kol).MaxKars() == 3);
  Actie(iIBAN)->setVisible(false);
  const bool meer = g.RijCount() > 1 || g.KolomCount() > 1;
  Actie(iScheiding2)->setVisible(meer);
  Actie(iMeerdereCellen)->setVisible(meer);
  // Row and RowCount include the fixed rows: with RowCount 5 the last row is 4, which has no row
  // below to fill.
  Actie(iDoorkopieren)->setVisible(mag && g.RijCount() > 1 && g.Row() < g.RowCount() - 1);
}
