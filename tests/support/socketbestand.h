#pragma once
// A socket file made at a path in a folder of any length, for tests that
// give the program something that is no regular file. A socket's address
// holds at most 107 bytes, so the socket is bound through the folder's open
// descriptor ("/proc/self/fd/N/name"), whatever the folder is called. The
// socket is closed with the object; the file stays with its folder.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

class SocketBestand {
 public:
  explicit SocketBestand(const std::string& pad) {
    const auto streep = pad.rfind('/');
    const std::string map = streep == std::string::npos ? "." : pad.substr(0, streep + 1);
    const std::string naam = streep == std::string::npos ? pad : pad.substr(streep + 1);
    const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mapFd < 0) return;
    sok_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    const int n = std::snprintf(adres.sun_path, sizeof adres.sun_path, "/proc/self/fd/%d/%s", mapFd, naam.c_str());
    gemaakt_ = sok_ >= 0 && n > 0 && static_cast<std::size_t>(n) < sizeof adres.sun_path &&
               ::bind(sok_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
    ::close(mapFd);
  }
  ~SocketBestand() {
    if (sok_ >= 0) ::close(sok_);
  }
  SocketBestand(const SocketBestand&) = delete;
  SocketBestand& operator=(const SocketBestand&) = delete;
  // True when the socket file is there.
  bool Gemaakt() const { return gemaakt_; }

 private:
  int sok_ = -1;
  bool gemaakt_ = false;
};
