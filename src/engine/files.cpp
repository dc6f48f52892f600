/*
 * Reads a whole regular file into a string within a size limit, and puts limits into words for the
 * error text. A failed check or read clears one flag, so the descriptor is closed on a single path
 * at the end.
 */
#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

// Uses a unit only when it divides exactly: 4096 gives "4 KiB", but 1536 gives "1536 bytes".
std::string size_text(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

bool read_file(const std::string& path, std::string& out, std::size_t max_bytes, std::string& why,
               TooBig too_big) {
  out.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then turns
  // away everything that is not a regular file before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ok = false;
  } else if (static_cast<unsigned long long>(st.st_size) > max_bytes && too_big == TooBig::refuse) {
    why = "larger than " + size_text(max_bytes);
    ok = false;
  }
  if (ok) out.reserve(std::min(static_cast<std::size_t>(st.st_size), max_bytes));
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data came; this is no error, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    }
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // May have read up to one buffer too much; the result is trimmed to exactly max_bytes and
    // counts as success.
    if (out.size() > max_bytes && too_big == TooBig::cut) {
      out.resize(max_bytes);
      break;
    }
    if (out.size() > max_bytes) {  // it grew while being read
      why = "larger than " + size_text(max_bytes);
      ok = false;
    }
  }
  ::close(fd);
  // A failure part way leaves no partial content behind.
  if (!ok) out.clear();
  return ok;
}

}  // namespace engine
