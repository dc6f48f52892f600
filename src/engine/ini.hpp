#pragma once
// INI files in the game's writable folder. A file is read whole when opened
// and written back only by save(), through a temporary file in the same folder
// that is flushed and then renamed over the old one: a crash mid-write leaves
// the old file or the new one, whole.
//
// Reading never fails and never changes the file on disk:
// - a missing file reads as empty;
// - a file that cannot be read at all (not a regular file, over kIniMaxBytes,
//   an I/O or permission error) reads as empty and is left as it is until the
//   next save(), which keeps a regular file aside as "<name>.unreadable";
// - NUL bytes count as line ends, so a zeroed stretch loses only its own lines;
//   "\n", "\r\n" and a lone "\r" all end a line;
// - a line that is not "[section]", "key = value" or a comment is skipped;
// - a repeated section adds to the first, and of a repeated key the last wins
//   (a later save() keeps that one);
// - section and key names match without regard to ASCII case;
// - a section or key name longer than kIniNameMaxBytes is not read (with the
//   keys under such a section), which keeps reading linear in the file's size.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/limits.hpp"

namespace engine {

// No file the game writes comes near these; a bigger file is not read, and a
// longer name is skipped.
inline constexpr std::size_t kIniMaxBytes = limits::kIniBytes;
inline constexpr std::size_t kIniNameMaxBytes = limits::kIniNameBytes;

class IniFile {
 public:
  enum class Source { missing, read, unreadable };

  // An empty path stands for no file: it reads as empty and save() writes nothing.
  explicit IniFile(std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  Source source() const { return source_; }

  // The value as a number: surrounding spaces and one pair of double quotes
  // are ignored; the fallback when the section or key is missing or the text
  // is not a finite decimal number.
  double get(const std::string& section, const std::string& key, double fallback) const;
  // Written as the shortest text that reads back as exactly the same number.
  void set(const std::string& section, const std::string& key, double value);
  // True when there was such a section.
  bool remove_section(const std::string& section);
  // False when the file could not be written (the old file is then untouched).
  bool save();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  Source source_ = Source::missing;
};

// Writes the bytes to path atomically: a temporary file in the same folder,
// fsync, rename over path, fsync of the folder. Then tells the listener.
bool write_file_atomically(const std::string& path, const std::string& bytes);

// Told the path of every file once write_file_atomically has put it in place:
// the web build copies its folder to the browser's lasting storage then.
void set_file_written_listener(std::function<void(const std::string& path)> listener);

}  // namespace engine
