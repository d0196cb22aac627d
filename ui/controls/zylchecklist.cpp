/*
 * Turns messages into stacked rows in a scroll area and keeps them fitted to its width. Adding a
 * row creates its frame, icon, text and optional help line; LegRijUit then wraps the text, places
 * the parts and moves on the height, which totaal_ carries to the next row. A change of width
 * sends the rows through LegRijUit again, starting from the stored unwrapped text. The icon width
 * is shared by all lists and counts in the wrapping, so it has to be known before a row is laid
 * out.
 */
#include "ui/controls/zylchecklist.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "foundation/formservices.h"
#include "foundation/gui/formkoppeling.h"
#include "foundation/gui/screen.h"
#include "foundation/valuekinds.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zylkleuren.h"
#include "ui/controls/zyllabel.h"

namespace {
int gIconBreedte = 32;

void ZetAchtergrond(QWidget* w, TColor kleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, wtAlgAll::NaarQColor(kleur));
  w->setPalette(p);
  // A plain child widget does not paint its Window colour unless it fills its own background.
  w->setAutoFillBackground(true);
}

// The lines of a text: it breaks at CR LF, LF CR, a lone LF and a lone CR
// (the checks write CR LF), so no break character reaches the wrapping.
std::vector<std::string> Stukken(const std::string& text) {
  // Starts with one piece, so an empty text still gives one empty line.
  std::vector<std::string> stukken(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      stukken.back() += c;
      continue;
    }
    const char paar = c == '\r' ? '\n' : '\r';
    // Skips the second half of a pair: "a", CR LF, CR LF, "b" gives "a", "" and "b". Two equal
    // break characters in a row count as two breaks.
    if (i + 1 < text.size() && text[i + 1] == paar) ++i;
    stukken.emplace_back();
  }
  return stukken;
}

std::string Samen(const std::vector<std::string>& regels) {
  std::string s;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    if (i) s += '\n';
    s += regels[i];
  }
  return s;
}
}  // namespace

char CheckMarkering(std::uint16_t kind) {
  switch (kind) {
    case 9: return 'X';
    case 8: return '!';
    case 7: return '?';
    case 2: return 'i';
    case 6: return 'c';
    case 10: return '-';
    default: return ' ';
  }
}

std::string CheckHint(const std::vector<std::string>& hints, std::uint16_t kind) {
  if (kind < hints.size() && !hints[kind].empty()) return hints[kind];
  // The range keeps the index within the kinds 1 to 10; a higher kind without a hint of its own
  // gets an empty text.
  if (kind >= 1 && kind <= 10) return wtAlgAll::StatusTeksten[kind];
  return {};
}

int TZylCheckList::IconBreedte() { return gIconBreedte; }

TZylCheckList::TZylCheckList(QWidget* parent) : QScrollArea(parent), inhoud_(new QWidget) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The content widget is sized by hand in AddItem and HerschikRijen, so the scroll area must not
  // stretch it.
  setWidgetResizable(false);
  setWidget(inhoud_);
  SetBorderStyleSingle(true);
}

// The records go with items_, the widgets through their Qt parents: each panel hangs under
// inhoud_, which the scroll area owns.
TZylCheckList::~TZylCheckList() = default;

void TZylCheckList::SetBorderStyleSingle(bool enkel) {
  // Remembered because AddItem gives later rows the same frame.
  rand_ = enkel;
  setFrameStyle(enkel ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  for (const auto& i : items_)
    i->Panel->setFrameStyle(enkel ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
}

TCheckItem* TZylCheckList::Add(const std::string& text, const std::string& link, const std::string& help,
                               bool highlight, std::uint16_t kind) {
  return AddItem(text, -1, help, highlight, kind, link);
}

std::vector<std::string> TZylCheckList::Wrap(const std::string& text) const {
  // A list 400 wide with icons of 32 wraps at 400 - 96 = 304 pixels. The lower limit keeps the
  // width positive in a very narrow list.
  const int breedte = std::max(1, width() - (gIconBreedte + 64));
  std::vector<std::string> regels;
  for (const std::string& stuk : Stukken(text)) {
    const QString q = platform::qt::toQString(stuk);
    QTextLayout layout(q, font_);
    QTextOption optie;
    optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(optie);
    layout.beginLayout();
    int aantal = 0;
    while (true) {
      QTextLine regel = layout.createLine();
      if (!regel.isValid()) break;
      // Setting the width is what fills the line; its start and length can only be read after
      // this.
      regel.setLineWidth(breedte);
      QString deel = q.mid(regel.textStart(), regel.textLength());
      while (!deel.isEmpty() && deel.back() == QLatin1Char(' ')) deel.chop(1);
      regels.push_back(platform::qt::fromQString(deel));
      ++aantal;
    }
    layout.endLayout();
    // A blank line in the message must keep its place and height, also if the layout yields no
    // line for it.
    if (aantal == 0) regels.emplace_back();
  }
  return regels;
}

int TZylCheckList::ZetTekst(TNewLabel* label, const std::string& text) const {
  const std::vector<std::string> regels = Wrap(text);
  label->SetCaption(Samen(regels));
  // The label's own font and format decide its height (a hyperlink row is
  // rich text, whose lines stand further apart than the list font's).
  const int lijst = QFontMetrics(font_).height() * static_cast<int>(regels.size());
  // Two lines of 15 give 30; if the label asks for 36, the result is 36 + 18 = 54 with the default
  // spacing.
  return std::max(lijst, label->sizeHint().height()) + VerticalSpacing;
}

TCheckItem* TZylCheckList::AddItem(const std::string& text, std::int32_t id, const std::string& help,
                                   bool highlight, std::uint16_t kind, const std::string& link) {
  if (Count() >= kMaxItems) return nullptr;
  auto item = std::make_unique<TCheckItem>();
  // The record stays at its place on the heap while items_ grows, so the click handlers and the
  // caller can hold a pointer to it.
  TCheckItem& r = *item;
  r.ID = id;
  r.Link = link;
  r.Help = help;
  r.Kind = kind;
  r.Text = text;

  r.Panel = new QFrame(inhoud_);
  r.Panel->setFrameStyle(rand_ ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  if (!ParentColor) ZetAchtergrond(r.Panel, Color);

  r.Image = new QLabel(r.Panel);
  r.Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  int beeldBreedte = gIconBreedte;
  if (Images) {
    // Must precede LegRijUit, because Wrap subtracts this shared width. The extra 8 pixels
    // separate the icon from the text.
    gIconBreedte = BeeldBreedte(*Images);
    beeldBreedte = gIconBreedte + 8;
  }
  r.Image->setFixedWidth(beeldBreedte);
  if (kind != 0) {
    // A kind beyond the image list gets no picture but can still have a tooltip.
    if (Images && kind < Images->size()) r.Image->setPixmap((*Images)[kind]);
    const std::string hint = CheckHint(ImageHints, kind);
    if (!hint.empty()) r.Image->setToolTip(platform::qt::toQString(hint));
  }

  const std::string naam = platform::qt::fromQString(font_.family());
  // pointSize() is -1 for a font set in pixels; 9 then stands in.
  const int grootte = font_.pointSize() > 0 ? font_.pointSize() : 9;
  r.Label = new TNewLabel(r.Panel);
  r.Label->SetAutoSize(false);
  r.Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The caption already holds the breaks made by Wrap; a second wrapping would no longer fit the
  // computed row height.
  r.Label->setWordWrap(false);
  if (id >= 0 || !link.empty()) {
    r.Label->PasOpmaakToe(loHtml, grootte, naam);
    r.Label->SetLabelOpmaak(loHtml);
    r.Label->SetHotTrack(true);
    r.Label->SetMouseOverColor(HighlightedFontColor);
    TCheckItem* rij = &r;
    r.Label->OnClick = [this, rij] {
      if (OnHyperLinkCall) OnHyperLinkCall(rij->ID, rij->Link);
    };
  } else {
    r.Label->PasOpmaakToe(loNormaal, grootte, naam);
    r.Label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (highlight) {
    r.Label->SetTransparent(false);
    r.Label->SetKleur(wtAlgAll::IsDonkereKleur(ZylControls::ZylControlKleur) ? MaakRGB(0, 0, 139)
                                                                            : MaakRGB(240, 240, 176));
  }

  if (!help.empty()) {
    r.HelpCaption = "Meer info in de help ...";
    r.HelpLabel = new TNewLabel(r.Panel);
    r.HelpLabel->SetAutoSize(false);
    r.HelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    r.HelpLabel->PasOpmaakToe(loHtml, grootte, naam);
    r.HelpLabel->SetLabelOpmaak(loHtml);
    r.HelpLabel->SetHotTrack(true);
    r.HelpLabel->SetMouseOverColor(HighlightedFontColor);
    r.HelpLabel->setToolTip(platform::qt::toQString(help));
    TCheckItem* rij = &r;
    r.HelpLabel->OnClick = [this, rij] {
      // ToonHelpOnderwerp takes no argument, so the keyword has to be set before the call.
      ZylForms::HuidigHelpTrefwoord = rij->Help;
      ZylForms::IZylForm* form = ZylForms::TopFormVan(this);
      if (form && form->IsBasisForm()) form->ToonHelpOnderwerp();
    };
  }

  int y = totaal_;
  LegRijUit(r, y);
  totaal_ = y;
  inhoud_->resize(viewport()->width(), totaal_);
  items_.push_back(std::move(item));
  // A child added to a parent that is already visible stays hidden until it is shown.
  r.Panel->show();
  return &r;
}

// Places one row at y and raises y by its height. With a text of 30, a help line of 15 and a
// spacing of 18, the text height is 48, the help line starts at 31 and the row is 63 high.
void TZylCheckList::LegRijUit(TCheckItem& r, int& y) {
  const int tekstHoogte = ZetTekst(r.Label, r.Text);
  int helpHoogte = 0;
  if (r.HelpLabel) {
    helpHoogte = ZetTekst(r.HelpLabel, r.HelpCaption) - VerticalSpacing;
    r.HelpLabel->setGeometry(24, tekstHoogte - VerticalSpacing + 1, std::max(1, width() - 24),
                             std::max(1, helpHoogte));
  }
  const int breedte = viewport()->width();
  const int hoogte = tekstHoogte + helpHoogte;
  r.Panel->setGeometry(0, y, breedte, hoogte);
  const int beeld = r.Image->width();
  r.Image->setGeometry(0, 0, beeld, hoogte);
  r.Label->setGeometry(beeld, 0, std::max(1, breedte - beeld), hoogte);
  // Image and text label span the whole row height, so the help line has to lie on top to be seen
  // and clicked.
  if (r.HelpLabel) r.HelpLabel->raise();
  y += hoogte;
}

void TZylCheckList::HerschikRijen() {
  // laatsteBreedte_ starts at -1, so the first call does lay out the rows.
  if (width() == laatsteBreedte_) return;
  laatsteBreedte_ = width();
  int y = 0;
  for (const auto& i : items_) LegRijUit(*i, y);
  totaal_ = y;
  inhoud_->resize(viewport()->width(), totaal_);
}

void TZylCheckList::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  HerschikRijen();
}

bool TZylCheckList::CopyToStrings(std::vector<std::string>& strings) const {
  strings.clear();
  for (const auto& i : items_) {
    // Kind 9 with text "Fout" gives "X Fout". Line breaks within the text stay inside this one
    // string.
    strings.push_back(std::string(1, CheckMarkering(i->Kind)) + " " + i->Text);
    strings.emplace_back();
  }
  return true;
}
