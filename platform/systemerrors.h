#pragma once
// The Dutch text of a system error number, for every message that names why
// a file or folder operation failed. Windows-1252 text.
#include <string>

namespace platform {

// "Toegang geweigerd.", "Er is onvoldoende ruimte op de schijf.", ...;
// a number without a text of its own reads "Systeemfout <n>.".
std::string systeemFoutTekst(int fout);

}  // namespace platform
