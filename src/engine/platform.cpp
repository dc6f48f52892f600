/*
 * Accepts an address of at most 2048 bytes with a lower-case scheme, a host and only printable
 * ASCII, barring spaces, double quotes, backslashes and backticks.
 */
#include "engine/platform.hpp"

namespace engine {

bool is_safe_web_address(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme || url.size() > 2048) return false;
  const std::size_t host = url.find("://") + 3;
  if (host >= url.size() || url[host] == '/') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '`') return false;
  return true;
}

}  // namespace engine
