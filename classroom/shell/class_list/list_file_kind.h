// What a class list that is no text is, as its first bytes tell: a teacher who saved her spreadsheet's own
// file under the list's name is told which, and how to save it as text.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// "an Excel workbook (.xlsx) or OpenDocument spreadsheet (.ods)", "an Excel 97-2003 workbook (.xls)", or
// empty for bytes neither begins.
std::string SpreadsheetFileKind(std::span<const std::uint8_t> bytes);
