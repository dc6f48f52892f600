#pragma once
// INI files in the game's writable folder. A file is read whole when opened
// and written back only by save(), through a temporary file in the same folder
// that is flushed and then renamed over the old one: a crash mid-write leaves
// the old file or the new one, whole.
#include <string>

namespace engine {

class IniFile {
 public:
  explicit IniFile(std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The value as a number; the default when the section or key is missing or
  // the text is not a number.
  double get(const std::string& section, const std::string& key, double fallback) const;
  std::string get_text(const std::string& section, const std::string& key,
                       const std::string& fallback) const;
  bool has_section(const std::string& section) const;
  void set(const std::string& section, const std::string& key, double value);
  void remove_section(const std::string& section);
  // False when the file could not be written (the old file is then untouched).
  bool save();
  // False when the file existed but could not be read.
  bool readable() const { return readable_; }

 private:
  struct Impl;
  Impl* impl_;
  std::string path_;
  bool readable_ = true;
};

// Writes the bytes to path atomically (temporary file, flush, rename).
bool write_file_atomically(const std::string& path, const std::string& bytes);

}  // namespace engine
