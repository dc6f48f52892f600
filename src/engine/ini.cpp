#include "engine/ini.hpp"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/number_text.hpp"

namespace engine {

namespace {

// Reads at most kIniMaxBytes, stopping as soon as the file proves bigger.
// O_NONBLOCK keeps a FIFO in the file's place from blocking the open; fstat
// then turns it away with every other thing that is not a regular file.
IniFile::Source read_file(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? IniFile::Source::missing : IniFile::Source::unreadable;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buf[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
    ok = out.size() <= kIniMaxBytes;
  }
  ::close(fd);
  return ok ? IniFile::Source::read : IniFile::Source::unreadable;
}

// The text without the lines whose section or key name is longer than
// kIniNameMaxBytes, and without the lines under such a section. The parser
// compares a key's whole section name each time it files a key, so one long
// name under many keys would cost their product (a 256 KB name over 196k keys
// took minutes); with every name short, reading is linear in the file's size.
std::string without_long_names(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool skipping = false;  // inside a section whose name was too long
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    std::size_t first = begin;
    while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
    bool keep = true;
    if (first < end && (text[first] == ';' || text[first] == '#')) {
      keep = !skipping;
    } else if (first < end && text[first] == '[') {
      const std::size_t name_end =
          std::find(text.begin() + first, text.begin() + end, ']') - text.begin();
      skipping = name_end - first - 1 > kIniNameMaxBytes;
      keep = !skipping;
    } else {
      const std::size_t name_end =
          std::find(text.begin() + first, text.begin() + end, '=') - text.begin();
      keep = !skipping && name_end - first <= kIniNameMaxBytes;
    }
    if (keep) out.append(text, begin, end - begin);
    if (end < text.size()) out.push_back(text[end]);
    begin = end + 1;
  }
  return out;
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

struct IniFile::Impl {
  CSimpleIniA ini{false, false, false};  // no UTF-8 checks, no multi-keys, no multi-lines
};

IniFile::IniFile(std::string path) : impl_(std::make_unique<Impl>()), path_(std::move(path)) {
  if (path_.empty()) return;
  std::string text;
  source_ = read_file(path_, text);
  if (source_ != Source::read) return;
  // The parser stops at the first NUL; as a line end it costs only its line.
  std::replace(text.begin(), text.end(), '\0', '\n');
  text = without_long_names(text);
  if (impl_->ini.LoadData(text.data(), text.size()) < 0) {
    impl_->ini.Reset();
    source_ = Source::unreadable;
  }
}

IniFile::~IniFile() = default;

double IniFile::get(const std::string& section, const std::string& key, double fallback) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (!v) return fallback;
  std::string_view s(v);  // the parser has trimmed the spaces around it
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  double out = 0;
  if (!parse_number(s, out) || !std::isfinite(out)) return fallback;
  return out;
}

void IniFile::set(const std::string& section, const std::string& key, double value) {
  impl_->ini.SetValue(section.c_str(), key.c_str(), number_text(value).c_str());
}

bool IniFile::remove_section(const std::string& section) {
  return impl_->ini.Delete(section.c_str(), nullptr);
}

bool IniFile::save() {
  if (path_.empty()) return false;
  std::string out;
  if (impl_->ini.Save(out) < 0) return false;
  // A regular file that could not be read is kept beside the new one rather
  // than lost: whatever a player had in it can still be recovered by hand.
  struct stat st {};
  if (source_ == Source::unreadable && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    std::rename(path_.c_str(), (path_ + ".unreadable").c_str());
  return write_file_atomically(path_, out);
}

namespace {
std::function<void(const std::string&)>& written_listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
}  // namespace

void set_file_written_listener(std::function<void(const std::string& path)> listener) {
  written_listener() = std::move(listener);
}

bool write_file_atomically(const std::string& path, const std::string& bytes) {
  // One temporary per process: the game writes from a single loop, and two
  // copies of the game running at once never share one.
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Makes the rename itself durable.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (written_listener()) written_listener()(path);
  return true;
}

}  // namespace engine
