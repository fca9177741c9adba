// How a PDF printer target is named and what each report's file is called.
// Pure functions: strings in, strings out.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

// The title a report gets when its caller names none.
inline constexpr const char* kDefaultTitle = "Report";

// Whether a printer path names a PDF file: it ends in ".pdf", letter case ignored.
bool NamesPdfFile(std::string_view path);

// The directory of "pdf:DIR" (nothing when `fairprn` is not of that form).
std::optional<std::string> PdfDirectoryOf(std::string_view fairprn);
// The command of "pdf:command", the part after '|' (nothing when not of that form).
std::optional<std::string> PdfCommandOf(std::string_view command);

// A title as a file name may hold it: '/' and control characters become
// blanks, blanks at either end and leading dots go; nothing left is "Report".
// At most 100 bytes.
std::string SafeTitle(std::string_view title);

// The name of a report's file in a pdf: directory, by date, time and title:
// "2026-05-04 19-32 Points Ranking.pdf"; the n-th of that name (n > 1) is
// "2026-05-04 19-32 Points Ranking 2.pdf".
std::string ReportFileName(const std::tm& when, std::string_view title, int n = 1);

}  // namespace pdf
