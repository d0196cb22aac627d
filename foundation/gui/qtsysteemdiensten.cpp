/*
 * Hands addresses and files to the desktop and lets the user pick an existing file. open builds a
 * URL according to the kind of target and returns false without a hand-over when a check fails;
 * kiesBestand runs the program's own open dialog with a filter converted by QtBestandsFilter. The
 * installer registers a function-local static, so the registered pointer stays valid until the
 * program ends.
 */
#include "foundation/gui/qtsysteemdiensten.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "foundation/gui/openfiledialog.h"
#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"

namespace wtAlg32 {

bool QtSysteemDiensten::open(const std::string& doelUtf8, OpenDoel soort) {
  QUrl url;
  if (soort == OpenDoel::Adres) {
    url = QUrl(QString::fromUtf8(doelUtf8.c_str()), QUrl::StrictMode);
    // An address without a scheme gives an empty text here and is refused like an unlisted scheme.
    const QString schema = url.scheme().toLower();
    if (!url.isValid() ||
        (schema != QLatin1String("http") && schema != QLatin1String("https") &&
         schema != QLatin1String("mailto")))
      return false;
  } else if (soort == OpenDoel::Bestand) {
    // Checked again just before the hand-over.
    std::string doel;
    if (BeoordeelOpenDoel(platform::utf8ToCp1252(doelUtf8), doel) != OpenDoel::Bestand) return false;
    url = QUrl::fromLocalFile(QString::fromUtf8(doelUtf8.c_str()));
  } else {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

QString QtBestandsFilter(const std::string& filter) {
  QStringList delen = platform::qt::toQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs, so a last part without a partner is dropped. "Tekst|*.txt" becomes
  // "Tekst (*.txt)"; "Tekst (*.txt) |*.txt" keeps its description and ignores the second part.
  for (int i = 0; i + 1 < delen.size(); i += 2) {
    const QString omschrijving = delen[i].trimmed();
    const QString patroon = delen[i + 1].trimmed();
    if (omschrijving.contains(QLatin1Char('(')))
      filters << omschrijving;
    else
      filters << omschrijving + QStringLiteral(" (") + patroon + QLatin1Char(')');
  }
  // A text without a bar yields no pair and is passed on whole.
  if (filters.isEmpty()) filters << platform::qt::toQString(filter);
  return filters.join(QStringLiteral(";;"));
}

bool QtSysteemDiensten::kiesBestand(const BestandsKeuze& keuze, std::string& gekozen) {
  // Cleared first, so a name is present only when true is returned.
  gekozen.clear();
  // A file behind a folder that keeps the user out is refused in the
  // program's words, not called missing.
  OpenBestandsDialoog dlg(nullptr, QString(), QString(), QString());
  dlg.setNameFilter(QtBestandsFilter(keuze.filter));
  dlg.setDefaultSuffix(platform::qt::toQString(keuze.extensie));
  if (!keuze.beginMap.empty()) dlg.setDirectory(platform::qt::toQString(keuze.beginMap));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  const QString naam = dlg.selectedFiles().first();
  if (!QFileInfo(naam).isFile()) return false;
  gekozen = platform::qt::fromQString(naam);
  return true;
}

void InstalleerQtSysteemDiensten() {
  static QtSysteemDiensten diensten;
  ZetSysteemDiensten(&diensten);
}

}  // namespace wtAlg32
