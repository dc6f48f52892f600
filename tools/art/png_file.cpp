/*
 * Moves pictures between PNG files and Pixels with libpng's simplified API. Both functions report
 * a failure with its reason in error and leave error alone on success. write_png() encodes in
 * memory first, so the result can be compared with the file on disk.
 */
#include "png_file.hpp"

#include <png.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace art {

std::optional<Pixels> read_png(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  // Set after the header is read, this asks libpng to convert greyscale or indexed files to the
  // four bytes per pixel that Pixels holds.
  image.format = PNG_FORMAT_RGBA;
  Pixels out(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

bool write_png(const Pixels& pixels, const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer given, this call just finds the size needed.
  if (!png_image_write_get_memory_size(image, size, 0, pixels.rgba.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  std::vector<char> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.rgba.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  bytes.resize(size);
  {
    // The inner block closes the old file before it is opened again for writing.
    std::ifstream old(path, std::ios::binary);
    if (old && std::vector<char>(std::istreambuf_iterator<char>(old), {}) == bytes) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write";
    return false;
  }
  return true;
}

}  // namespace art
