#include "engine/ini.hpp"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

struct IniFile::Impl {
  CSimpleIniA ini{false, false, false};  // no UTF-8 checks, no multi-keys, no multi-lines
};

IniFile::IniFile(std::string path) : impl_(new Impl), path_(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    readable_ = false;
    return;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  if (impl_->ini.LoadData(text.data(), text.size()) < 0) readable_ = false;
}

IniFile::~IniFile() { delete impl_; }

double IniFile::get(const std::string& section, const std::string& key, double fallback) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (!v) return fallback;
  std::string s(v);
  while (!s.empty() && (s.front() == ' ' || s.front() == '"')) s.erase(s.begin());
  while (!s.empty() && (s.back() == ' ' || s.back() == '"')) s.pop_back();
  double out = 0;
  auto [ptr, err] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (err != std::errc() || ptr != s.data() + s.size() || !std::isfinite(out)) return fallback;
  return out;
}

std::string IniFile::get_text(const std::string& section, const std::string& key,
                              const std::string& fallback) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  return v ? std::string(v) : fallback;
}

bool IniFile::has_section(const std::string& section) const {
  return impl_->ini.GetSectionSize(section.c_str()) >= 0;
}

void IniFile::set(const std::string& section, const std::string& key, double value) {
  // The shortest text that reads back as exactly the same number.
  char buf[64];
  auto [ptr, err] = std::to_chars(buf, buf + sizeof buf, value);
  const std::string text(buf, err == std::errc() ? ptr : buf);
  impl_->ini.SetValue(section.c_str(), key.c_str(), text.c_str());
}

void IniFile::remove_section(const std::string& section) {
  impl_->ini.Delete(section.c_str(), nullptr);
}

bool IniFile::save() {
  std::string out;
  if (impl_->ini.Save(out) < 0) return false;
  return write_file_atomically(path_, out);
}

bool write_file_atomically(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      std::remove(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) ::fsync(dfd), ::close(dfd);
  return true;
}

}  // namespace engine
