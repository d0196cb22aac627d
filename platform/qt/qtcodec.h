#pragma once
// Windows-1252 program text <-> QString, with our own table.
#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

QString toQString(std::string_view cp1252);
// Characters without a Windows-1252 form become '?'.
std::string fromQString(const QString& s);

}  // namespace platform::qt
