#pragma once
// The Dutch text of a system error number, for every message that names why
// a file or folder operation failed. Windows-1252 text.
#include <exception>
#include <optional>
#include <string>

namespace platform {

// "Toegang geweigerd.", "Er is onvoldoende ruimte op de schijf.", ...;
// a number without a text of its own reads "Systeemfout <n>.".
std::string systeemFoutTekst(int fout);

// The Dutch text of an error the standard library raised for the system: a
// std::system_error (and a std::filesystem::filesystem_error, with the
// paths it concerns) by its number, a lack of memory as such; nothing for
// any other exception, whose text is the program's own.
std::optional<std::string> systeemFoutTekst(const std::exception& e);

}  // namespace platform
