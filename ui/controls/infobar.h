#pragma once
// The status bar along the bottom of the main window: a bold message and a
// special hint, each in a panel that fills the bar while it has text, and an
// optional row of equally spaced labels.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <string>
#include <vector>

#include "ui/controls/zyllabel.h"

class TInfoBar;

// A label that places itself on its bar.
class TInfoLabel : public TNewLabel {
  Q_OBJECT
 public:
  explicit TInfoLabel(TInfoBar* bar);
};

class TInfoBar : public QFrame {
  Q_OBJECT
 public:
  explicit TInfoBar(QWidget* parent = nullptr);

  // Texts are Windows-1252.
  const std::string& Melding() const { return melding_; }
  void SetMelding(const std::string& tekst);
  const std::string& Speciaal() const { return speciaal_; }
  void SetSpeciaal(const std::string& tekst);
  QColor MeldingKleur() const { return meldingKleur_; }
  void SetMeldingKleur(const QColor& c);
  QColor SpeciaalKleur() const { return speciaalKleur_; }
  void SetSpeciaalKleur(const QColor& c);

  int Aantal() const { return static_cast<int>(labels_.size()); }
  // A new count deletes the earlier labels and creates "List0"...
  void SetAantal(int aantal);
  int LabelLeft() const { return labelLeft_; }
  void SetLabelLeft(int x);
  int LabelTop() const { return labelTop_; }
  void SetLabelTop(int y);
  TInfoLabel* Label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

  QLabel* MeldingPanel() const { return meldingPanel_; }
  QLabel* SpeciaalPanel() const { return speciaalPanel_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void zetTekst(QLabel* panel, std::string& opslag, const std::string& tekst);
  void plaatsPanelen();
  void plaatsLabels();

  std::string melding_, speciaal_;
  QColor meldingKleur_ = Qt::white, speciaalKleur_ = Qt::white;
  int labelLeft_ = 5, labelTop_ = -2;
  QLabel* speciaalPanel_;
  QLabel* meldingPanel_;
  std::vector<TInfoLabel*> labels_;
};
