/*
 * Fetches texts and bitmaps by name from the running program's own module. A text is copied into a
 * string, while a bitmap is a GDI object that lives until DeleteBitmap.
 */
#include "platform/resources.h"

#include "platform/internal.h"
#include "platform/text.h"

namespace platform {

std::string LoadTextResource(std::string_view name, int type) {
  const std::wstring wide = ToWide(name);
  HMODULE module = GetModuleHandleW(nullptr);
  // String names are found without regard to case: the system compares them in capitals.
  HRSRC found = FindResourceW(module, wide.c_str(), MAKEINTRESOURCEW(type));
  if (found == nullptr) return {};
  const DWORD size = SizeofResource(module, found);
  const void* data = LockResource(LoadResource(module, found));
  if (data == nullptr) return {};
  const std::string_view bytes(static_cast<const char*>(data), size);
  // Without a NUL, find gives npos and the whole resource is taken; bytes after the first NUL are
  // dropped.
  return std::string(bytes.substr(0, bytes.find('\0')));
}

TBitmapHandle LoadBitmapResource(std::string_view name) {
  const std::wstring wide = ToWide(name);
  // Zero width and height keep the resource's own size.
  return static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), wide.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace platform

namespace platform {

void DeleteBitmap(TBitmapHandle bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
}

}  // namespace platform
