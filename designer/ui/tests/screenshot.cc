// Window capture into PNG files (uncompressed deflate blocks, no library needed) and the
// gallery page.
#include "screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/wide_text.h"

namespace dvtest {

namespace {

// A picture with fewer distinct colours than this counts as blank.
constexpr size_t kPaintedColours = 4;

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  do {
    size_t size = std::min<size_t>(raw.size() - at, 65535);
    bool last = at + size == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(size));
    out.push_back(static_cast<uint8_t>(size >> 8));
    out.push_back(static_cast<uint8_t>(~size));
    out.push_back(static_cast<uint8_t>(~size >> 8));
    out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(at),
               raw.begin() + static_cast<ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, (b << 16) | a);
  return out;
}

bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::wstring ScreenshotFolder() {
  const char* folder = std::getenv("DV_SCREENSHOT_DIR");
  if (folder != nullptr && *folder != '\0') {
    std::wstring path = platform::Utf8ToWide(folder);
    if (path[0] == L'/') path = L"Z:" + path;  // Wine shows the POSIX tree as drive Z:
    return path;
  }
  // Beside the build's bin folder, where the test programs lie.
  wchar_t program[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  std::wstring path(program, length);
  for (int up = 0; up < 2; ++up) {
    size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return std::wstring();
    path.resize(cut);
  }
  return path + L"\\screenshots";
}

bool CaptureWindow(HWND window, const std::string& name) {
  std::wstring folder = ScreenshotFolder();
  if (folder.empty()) return false;
  CreateDirectoryW(folder.c_str(), nullptr);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  HDC source = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The window's own surface: what it painted, whatever covers it on the screen.
  BOOL copied = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  const auto* pixels = static_cast<const uint32_t*>(bits);
  // Not blank: a painted window shows more than a frame and a background.
  std::vector<uint32_t> colours;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[y * width + x];
      if (colours.size() < kPaintedColours &&
          std::find(colours.begin(), colours.end(), p & 0xFFFFFF) == colours.end()) {
        colours.push_back(p & 0xFFFFFF);
      }
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  if (!copied) return false;

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", StoredZlib(raw));
  Chunk(png, "IEND", {});
  return WriteFile(folder + L"\\" + platform::Utf8ToWide(name) + L".png", png) &&
         colours.size() >= kPaintedColours;
}

bool WriteGallery() {
  std::wstring folder = ScreenshotFolder();
  if (folder.empty()) return false;
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.png").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do names.push_back(platform::WideToUtf8(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end());
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"cs\">\n<head><meta charset=\"utf-8\">"
      "<title>Dorvane: okna</title></head>\n<body>\n<h1>Dorvane: okna</h1>\n";
  for (const std::string& name : names) {
    std::string title = name.substr(0, name.size() - 4);
    page += "<figure><img src=\"" + name + "\" alt=\"" + title + "\"><figcaption>" + title +
            "</figcaption></figure>\n";
  }
  page += "</body>\n</html>\n";
  return WriteFile(folder + L"\\index.html", std::vector<uint8_t>(page.begin(), page.end()));
}

}  // namespace dvtest
