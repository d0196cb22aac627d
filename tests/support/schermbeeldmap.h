#pragma once
// Where a test program keeps its pictures and findings for a person to look
// at: <BOEDIX_SCHERMBEELDEN>/<sub> when that names a folder to keep them in,
// else <the run's temporary folder>/schermbeelden/<sub>, which goes with the
// run (the launcher gives every run its own). Never beside the test
// program: a run writes nothing into the build.
#include <string>

#include <QDir>
#include <QString>
#include <QtGlobal>

inline std::string SchermbeeldMap(const std::string& sub) {
  QString basis = qEnvironmentVariable("BOEDIX_SCHERMBEELDEN");
  if (basis.isEmpty()) basis = QDir::tempPath() + QStringLiteral("/schermbeelden");
  return (basis + QLatin1Char('/') + QString::fromStdString(sub)).toStdString();
}
