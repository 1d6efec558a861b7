// The served view object's picture: white, framed, the texts of its layout in a fixed-pitch
// font and a rule under the column names, in HIMETRIC units.
#include "picture_win32.h"

#include "platform/wide_text.h"

namespace dvview {

namespace {

constexpr int kCellWidth = 220;  // HIMETRIC per character cell
constexpr int kLineHeight = 450;
constexpr int kFontHeight = 360;
constexpr int kMargin = 150;
constexpr UINT kPictureCodePage = 1250;  // the code page of EASTEUROPE_CHARSET

// `text` (UTF-8) in the picture's code page; a character it lacks becomes "?".
std::string ToPictureCodePage(const std::string& text) {
  const std::wstring wide = platform::Utf8ToWide(text);
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(kPictureCodePage, 0, wide.data(),
                                       static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(kPictureCodePage, 0, wide.data(), static_cast<int>(wide.size()),
                        bytes.data(), size, nullptr, nullptr);
  }
  return bytes;
}

}  // namespace

SIZEL PictureExtent(const PictureLayout& layout) {
  return SIZEL{2 * kMargin + layout.width * kCellWidth, 2 * kMargin + layout.lines * kLineHeight};
}

HGLOBAL DrawPicture(const PictureLayout& layout) {
  const SIZEL extent = PictureExtent(layout);
  HDC dc = CreateMetaFileW(nullptr);
  if (dc == nullptr) return nullptr;
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, extent.cx, extent.cy, nullptr);

  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HBRUSH paper = CreateSolidBrush(RGB(255, 255, 255));
  // A metafile keeps its texts as bytes: they are written in the Central European code page,
  // which holds every Czech letter, and read back through the font's character set.
  HFONT font = CreateFontW(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
  SelectObject(dc, pen);
  SelectObject(dc, paper);
  Rectangle(dc, 0, 0, extent.cx, extent.cy);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  for (const PictureText& text : layout.texts) {
    const std::string bytes = ToPictureCodePage(text.text);
    TextOutA(dc, kMargin + text.column * kCellWidth, kMargin + text.line * kLineHeight,
             bytes.data(), static_cast<int>(bytes.size()));
  }
  if (layout.rule_line >= 0) {
    const int y = kMargin + (layout.rule_line + 1) * kLineHeight - kLineHeight / 8;
    MoveToEx(dc, kMargin, y, nullptr);
    LineTo(dc, extent.cx - kMargin, y);
  }
  HMETAFILE metafile = CloseMetaFile(dc);
  DeleteObject(font);
  DeleteObject(paper);
  DeleteObject(pen);
  if (metafile == nullptr) return nullptr;

  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  if (memory == nullptr) {
    DeleteMetaFile(metafile);
    return nullptr;
  }
  auto* picture = static_cast<METAFILEPICT*>(GlobalLock(memory));
  picture->mm = MM_ANISOTROPIC;
  picture->xExt = extent.cx;
  picture->yExt = extent.cy;
  picture->hMF = metafile;
  GlobalUnlock(memory);
  return memory;
}

}  // namespace dvview
