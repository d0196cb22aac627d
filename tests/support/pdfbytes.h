#pragma once
// A PDF's bytes as the tests compare them: the digits of the creation moment
// that the writer stamps into the file made zeros, so the length and every
// offset in the file stay as written.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

inline QByteArray ZonderAanmaakmoment(QByteArray pdf) {
  const QByteArray sleutel = "/CreationDate (D:";
  for (qsizetype p = pdf.indexOf(sleutel); p >= 0; p = pdf.indexOf(sleutel, p + 1))
    for (qsizetype i = p + sleutel.size(); i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9'; ++i) pdf[i] = '0';
  return pdf;
}

// The file's bytes; empty when it cannot be read.
inline QByteArray LeesPdfBestand(const std::string& pad) {
  QFile f(QString::fromStdString(pad));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
