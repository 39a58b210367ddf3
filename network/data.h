// The data value carried by every event and every data read, its kinds and its conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "network/number_texts.h"

struct TLinkRec;

// Kind numbers; the order is part of the system's vocabulary (see kind_names).
enum TKind : std::uint8_t {
  data_null = 0,
  data_int = 1,
  data_str = 2,
  data_data = 3,
  data_combo = 4,
  data_strlist = 5,
  data_icon = 6,
  data_real = 7,
  data_color = 8,
  data_script = 9,
  data_stream = 10,
  data_bitmap = 11,
  data_wave = 12,
  data_array = 13,
  data_comboex = 14,
  data_font = 15,
  data_matrix = 16,
  data_jpeg = 17,
  data_menu = 18,
  data_code = 19,
  data_object = 20,
  data_break = 21,
};

constexpr int kind_count = 22;
// Bit 7 of `kind`: the value is to be forwarded along `forward_to` when its handler returns.
constexpr std::uint8_t forward_flag = 128;

extern const char* const kind_names[kind_count];

struct TData {
  std::uint8_t kind = data_null;
  std::int32_t int_value = 0;
  std::string text_value;  // code page 1251
  double real_value = 0;
  const TLinkRec* forward_to = nullptr;
  TData* next = nullptr;
};

inline void SetNull(TData& v) {
  v.kind = data_null;
  v.forward_to = nullptr;
  v.next = nullptr;
}
inline void SetInteger(TData& v, std::int32_t n) {
  v.kind = data_int;
  v.int_value = n;
  v.forward_to = nullptr;
  v.next = nullptr;
}
inline void SetReal(TData& v, double x) {
  v.kind = data_real;
  v.real_value = x;
  v.forward_to = nullptr;
  v.next = nullptr;
}
inline void SetText(TData& v, std::string s) {
  v.kind = data_str;
  v.text_value = std::move(s);
  v.forward_to = nullptr;
  v.next = nullptr;
}

// A String value, as the containers give initial and default values.
inline TData TextData(std::string s) {
  TData v;
  SetText(v, std::move(s));
  return v;
}

// Kind tests compare the whole byte: a value that still carries the forward flag matches none.
inline std::uint8_t KindOf(const TData& v) { return v.kind; }
inline bool IsNull(const TData& v) { return v.kind == data_null; }
inline bool IsInteger(const TData& v) { return v.kind == data_int; }
inline bool IsIcon(const TData& v) { return v.kind == data_icon; }
inline bool IsBitmap(const TData& v) { return v.kind == data_bitmap; }

std::int32_t AsInteger(const TData& v);
double AsReal(const TData& v);
std::string AsText(const TData& v);
std::int32_t AsIndex(const TData& v);
bool IsTrue(const TData& v);

// Object references travel in `int_value` as 32-bit handles, so that the record is the same on
// 32- and 64-bit builds. A handle stays valid until it is released; 0 is no object.
std::int32_t RegisterObject(void* object);
void ReleaseObject(std::int32_t handle);
void* ObjectOf(std::int32_t handle);
