// The paper a PDF report is laid out on: A4 or US Letter, named by FAIRPAPER,
// else by the system's default paper (the first word of /etc/papersize, as
// Debian's libpaper keeps it), else A4.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pdf {

// A sheet in PostScript points (1/72 inch), portrait.
struct Paper {
    std::string name;   // "a4" or "letter"
    double width_pt = 0;
    double height_pt = 0;
    bool operator==(const Paper&) const = default;
};

Paper A4();
Paper Letter();

// The paper a name stands for ("a4", "letter", letter case and blanks around
// it ignored); nothing for any other name.
std::optional<Paper> PaperNamed(std::string_view name);

// The paper to use: `fairpaper` (null: unset) when it names one, else the
// first word of `papersize_file` (the contents of /etc/papersize, null when
// there is none; comment lines start with '#') when that names one, else A4.
Paper ChoosePaper(const char* fairpaper, const std::string* papersize_file);

// The same with FAIRPAPER and /etc/papersize as they are now.
Paper CurrentPaper();

}  // namespace pdf
