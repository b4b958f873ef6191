#include "classroom/shell/class_list/list_file_kind.h"

#include <string_view>

namespace {

bool BeginsWith(std::span<const std::uint8_t> bytes, std::string_view start) {
  return bytes.size() >= start.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), start.size()) == start;
}

}  // namespace

std::string SpreadsheetFileKind(std::span<const std::uint8_t> bytes) {
  // The zip archive today's spreadsheets save their own files in; the compound file of older Excel.
  if (BeginsWith(bytes, "PK\x03\x04")) return "an Excel workbook (.xlsx) or OpenDocument spreadsheet (.ods)";
  if (BeginsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return "an Excel 97-2003 workbook (.xls)";
  return {};
}
