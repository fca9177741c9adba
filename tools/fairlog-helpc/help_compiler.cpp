/*
 * Turns help source into the bytes of a help file, or into a list of errors with no bytes. Source
 * lines are split into directives and text; each text row is checked and encoded as it is read,
 * then added to the last page of the open category, which current_ points at. Checks across
 * categories wait until all sources are read, so a reference may name a category defined further
 * on. Only when nothing was reported is the file laid out, index before texts, and read back
 * before its bytes are handed over. A separate function turns bytes into C++ source.
 */
#include "help_compiler.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "data/help_file.h"

namespace helpc {

namespace {

// One less than the index field, so a name padded to kNameSize always ends in at least one zero
// byte.
constexpr int kMaxNameLength = static_cast<int>(help::kNameSize) - 1;

struct Where {
    const std::string* file = nullptr;
    int line = 0;
};

struct Ref {
    std::string name;
    Where at;
};

// Both forms are kept because they serve different limits: window width is measured on shown, the
// length of a line in the file on encoded. The read-back check compares against shown.
struct Row {
    std::string encoded;   // as written to the file: carets doubled, references in carets
    std::string shown;     // as the help window shows it
    Where at;
};

struct Category {
    int number = 0;
    std::string name;
    Where at;
    // Holds at least one page from the moment the category is added, so pages.back() is valid for
    // any open category.
    std::vector<std::vector<Row>> pages;
    std::vector<Ref> refs;
};

// Good for one run only: the categories pile up in the object and the result is moved out at the
// end.
class Compiler {
public:
    Result run(const std::vector<SourceFile>& sources) {
        for (const SourceFile& f : sources) read_file(f);
        // Closes the last page of the last source, which no later directive or file does. It must
        // come before check_categories, which tells an empty page by its having no rows left.
        finish_page();
        check_categories();
        check_refs();
        // Said only when nothing else was reported, since stray text before a category already has
        // its own error.
        if (categories_.empty() && result_.errors.empty())
            error(Where{sources.empty() ? &none_ : &sources.front().name, 0},
                  "no @category found");
        // Categories with a refused header carry number -1, but each of them also left an error,
        // so none reaches emit.
        if (result_.ok()) emit();
        return std::move(result_);
    }

private:
    void error(const Where& at, const std::string& message) {
        result_.errors.push_back(*at.file + ":" + std::to_string(at.line) + ": " + message);
    }

    static std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

    static std::string where_text(const Where& at) {
        return *at.file + ":" + std::to_string(at.line);
    }

    void read_file(const SourceFile& f) {
        // The open page must be closed while current_ still points at it. Clearing current_ then
        // means a category cannot run on into the next file: text or @page there needs a new
        // @category first.
        finish_page();
        current_ = nullptr;
        std::string_view text = f.text;
        int number = 0;
        while (!text.empty()) {
            std::size_t nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            // A last line without a newline is taken whole, and a newline at the very end does not
            // produce an extra blank row: "a\n" gives one line.
            text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            read_line(line, Where{&f.name, ++number});
        }
    }

    void read_line(std::string_view line, const Where& at) {
        if (line.starts_with("@#")) return;
        // Must be tested before the single '@', or an escaped line would be taken for a directive.
        // Dropping one '@' leaves the other as the first character of the row.
        if (line.starts_with("@@")) {
            text_line(line.substr(1), at);
        } else if (line.starts_with("@")) {
            directive(line.substr(1), at);
        } else {
            text_line(line, at);
        }
    }

    void directive(std::string_view d, const Where& at) {
        std::string_view word = d.substr(0, d.find(' '));
        std::string_view rest = word.size() < d.size() ? d.substr(word.size() + 1) : "";
        if (word == "category") {
            new_category(rest, at);
        } else if (word == "page") {
            if (!trim(rest).empty()) error(at, "@page takes nothing after it");
            if (current_ == nullptr) {
                error(at, "@page before the first @category");
                return;
            }
            // Trims and tests the page being left before a new one is added. Empty pages at the
            // end of a category are found by check_categories instead.
            if (!finish_page()) error(at, "empty page: it has no text before this @page");
            current_->pages.emplace_back();
        } else {
            error(at, "unknown directive " + quoted("@" + std::string(word)) +
                          " (use @category, @page, @# or @@)");
        }
    }

    void new_category(std::string_view rest, const Where& at) {
        // Acts on the previous category, so it has to run before current_ moves on.
        finish_page();
        rest = trim(rest);
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        long number = 0;
        // Stops as soon as the value passes the limit, so a long run of digits cannot overflow:
        // 99999999 is left at 99999, which the range check then refuses.
        for (std::size_t i = 0; i < digits && number <= 32767; ++i)
            number = number * 10 + (rest[i] - '0');
        std::string_view name = trim(rest.substr(digits));
        bool good = true;
        // The number must be followed by a space or the end of the line: "7Add" is refused here,
        // while a bare "7" goes on to the missing-name check.
        if (digits == 0 || (digits < rest.size() && rest[digits] != ' ')) {
            error(at, "@category needs a number, then a name");
            good = false;
        } else if (number < 1 || number > 32767) {
            error(at, "category number must be from 1 to 32767");
            good = false;
        }
        if (good && name.empty()) {
            error(at, "@category needs a name after its number");
            good = false;
        } else if (good && name.size() > static_cast<std::size_t>(kMaxNameLength)) {
            error(at, "category name is longer than " + std::to_string(kMaxNameLength) +
                          " characters");
            good = false;
        }
        // Braces and carets are refused because they mark references in the source and in the
        // file. Where char is signed, bytes above 0x7F are negative and are caught by the test
        // against 0x20. The good flag keeps this to one error for each directive.
        for (char c : name) {
            if (good && (c == '{' || c == '}' || c == '^' || c < 0x20 || c > 0x7E)) {
                error(at, "category name may not hold " + quoted(std::string(1, c)));
                good = false;
            }
        }
        // Added even when refused, so that the text below it has a category to go into and does
        // not bring up errors of its own.
        categories_.push_back(Category{static_cast<int>(number), std::string(name), at, {}, {}});
        categories_.back().pages.emplace_back();
        // push_back may move the whole vector, which would leave the old pointer dangling, so it
        // is taken anew after each addition.
        current_ = &categories_.back();
        if (!good) current_->number = -1;   // reported already; kept out of further checks
    }

    // Checks one row and builds its two forms in a single pass. "See {Add A Player}" is shown as
    // "See Add A Player" and encoded as "See ^Add A Player^", with "Add A Player" noted as a
    // reference; "a^b" is encoded as "a^^b". The first problem refuses the whole row, so a row
    // gives at most one error of this kind. Blank lines pass through as empty rows.
    void text_line(std::string_view line, const Where& at) {
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (current_ == nullptr) {
            if (!line.empty()) error(at, "text before the first @category");
            return;
        }
        Row row{{}, {}, at};
        // A refused row still holds its place, so the checks after it (empty
        // category, page height) speak of the source as written.
        auto refuse = [&](const std::string& message) {
            error(at, message);
            // The question mark is not blank, so finish_page cannot drop the row.
            add_row(Row{"?", "?", at});
        };
        bool in_ref = false;
        bool ref_just_closed = false;   // the last byte written is a reference's closing caret
        std::string ref;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (c == '\t') {
                refuse("tab character: use spaces");
                return;
            }
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
                refuse(std::string("character ") + hex + " is not plain ASCII text");
                return;
            }
            bool twice = i + 1 < line.size() && line[i + 1] == c;
            // The reader takes any two carets in a row for one shown caret, so
            // a caret written straight after a closing one would join it.
            if (ref_just_closed && c == '^') {
                refuse("'^' straight after a cross-reference would be read as part of it; "
                       "put a space between");
                return;
            }
            // A doubled brace is let through here, because it writes a plain '{' and no caret.
            if (ref_just_closed && c == '{' && !twice) {
                refuse("two cross-references with nothing between them would be read as one; "
                       "put a space between");
                return;
            }
            ref_just_closed = false;
            // Pairs are taken before single braces, from left to right, also inside a reference.
            // So "{A}}" does not close: its "}}" becomes a brace in the name, and the row is
            // refused as unclosed.
            if ((c == '{' || c == '}') && twice) {
                row.shown += c;
                row.encoded += c;
                if (in_ref) ref += c;
                ++i;
            } else if (c == '{') {
                if (in_ref) {
                    refuse("'{' inside a cross-reference");
                    return;
                }
                in_ref = true;
                ref.clear();
                row.encoded += '^';
            } else if (c == '}') {
                if (!in_ref) {
                    refuse("'}' without its '{' (write }} to show a brace)");
                    return;
                }
                if (ref.empty()) {
                    refuse("empty cross-reference {}");
                    return;
                }
                in_ref = false;
                ref_just_closed = true;
                row.encoded += '^';
                // Noted at once, so a reference is still checked when its row is refused further
                // along. Whether the category exists can only be told after all sources are read.
                current_->refs.push_back(Ref{ref, at});
            } else if (c == '^') {
                if (in_ref) {
                    refuse("'^' inside a cross-reference");
                    return;
                }
                row.shown += '^';
                row.encoded += "^^";
            } else {
                row.shown += c;
                row.encoded += c;
                if (in_ref) ref += c;
            }
        }
        if (in_ref) {
            refuse("cross-reference not closed with '}' on its line");
            return;
        }
        if (row.shown.size() > static_cast<std::size_t>(help::kPageWidth)) {
            refuse("row is " + std::to_string(row.shown.size()) +
                          " columns wide; the help window shows " +
                          std::to_string(help::kPageWidth));
            return;
        }
        // Carets are written twice and references take two each, so a row that
        // fits the window may still be too long for one line read.
        const std::size_t room = help::kMaxLineRead - 2;
        // For example, a row of 60 carets is 60 columns wide but takes 120 bytes here.
        if (row.encoded.size() > room) {
            refuse("row takes " + std::to_string(row.encoded.size()) +
                   " bytes in the help file with its carets and references; a line holds " +
                   std::to_string(room));
            return;
        }
        // Compared in encoded form, as that is what stands in the file, where emit writes these
        // marks on lines of their own to end a page or a category.
        if (help::same_name(row.encoded, "*P") || help::same_name(row.encoded, "*E")) {
            refuse("a row reading " + quoted(row.encoded) + " would be taken for a mark");
            return;
        }
        add_row(row);
    }

    void add_row(const Row& row) {
        std::vector<Row>& page = current_->pages.back();
        // The first row of a page rearms the height error, which is given once for each page.
        if (page.empty()) tall_reported_ = false;
        page.push_back(row);
        // Blank rows that may still be dropped at the page's end do not count yet.
        if (!row.shown.empty() && page.size() > static_cast<std::size_t>(help::kPageHeight) &&
            !tall_reported_) {
            tall_reported_ = true;
            error(row.at, "page is taller than " + std::to_string(help::kPageHeight) +
                              " rows; start a new one with @page");
        }
    }

    // Drops the blank rows at the end of the open page; false when it has none left.
    bool finish_page() {
        if (current_ == nullptr) return true;
        std::vector<Row>& page = current_->pages.back();
        while (!page.empty() && page.back().shown.empty()) page.pop_back();
        return !page.empty();
    }

    static std::string_view trim(std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    }

    // Compares each category with all earlier ones, so a number used three times gives one error
    // at the second use and two at the third. Names must differ as well as numbers, because
    // references find their category by name alone.
    void check_categories() {
        for (std::size_t i = 0; i < categories_.size(); ++i) {
            const Category& c = categories_[i];
            if (c.number < 0) continue;
            if (c.pages.size() == 1 && c.pages[0].empty())
                error(c.at, "category " + quoted(c.name) + " has no text");
            else if (c.pages.back().empty())
                error(c.at, "category " + quoted(c.name) + " ends with an empty page");
            for (std::size_t j = 0; j < i; ++j) {
                const Category& o = categories_[j];
                if (o.number < 0) continue;
                if (o.number == c.number)
                    error(c.at, "category number " + std::to_string(c.number) +
                                    " already used at " + where_text(o.at));
                if (help::same_name(o.name, c.name))
                    error(c.at, "category name " + quoted(c.name) + " already used at " +
                                    where_text(o.at));
            }
        }
    }

    // Skips refused categories, whose number is -1.
    const Category* named(std::string_view name) const {
        for (const Category& c : categories_)
            if (c.number > 0 && help::same_name(c.name, name)) return &c;
        return nullptr;
    }

    void check_refs() {
        for (const Category& c : categories_)
            for (const Ref& r : c.refs)
                if (named(r.name) == nullptr)
                    error(r.at, "cross-reference to unknown category " + quoted(r.name));
    }

    // Writes the low byte first, whatever the machine's own byte order: 300 in two bytes comes out
    // as 2C 01.
    static void put_le(std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }

    void emit() {
        // The texts are built before the index, since each index record needs the sizes of the
        // texts ahead of its own.
        std::vector<std::string> texts;
        for (const Category& c : categories_) {
            std::string t;
            for (std::size_t p = 0; p < c.pages.size(); ++p) {
                if (p > 0) t += "*P\r\n";
                for (const Row& r : c.pages[p]) t += r.encoded + "\r\n";
            }
            t += "*E\r\n";
            texts.push_back(std::move(t));
        }
        std::string out = "*I\r\n";
        // Positions count from the start of the file. The one extra record is the end mark of the
        // index, so with two categories the first text starts after "*I\r\n" and three records. If
        // that text is the single row "Hi", it takes 8 bytes with its end mark, and the second
        // starts 8 further on. The number, name and position written below must together fill
        // exactly kIndexRecordSize, or every position is wrong.
        std::size_t position = out.size() + help::kIndexRecordSize * (categories_.size() + 1);
        for (std::size_t i = 0; i < categories_.size(); ++i) {
            put_le(out, static_cast<std::uint16_t>(categories_[i].number), 2);
            std::string name = categories_[i].name;
            name.resize(help::kNameSize, '\0');
            out += name;
            put_le(out, static_cast<std::uint32_t>(position), 4);
            position += texts[i].size();
        }
        // Closes the index. Category numbers stop at 32767, so none can be mistaken for this
        // value.
        put_le(out, 0xFFFF, 2);
        out += std::string(help::kNameSize, '\0');
        put_le(out, 0xFFFFFFFFu, 4);
        for (const std::string& t : texts) out += t;
        if (!reads_back(out)) {
            error(Where{&none_, 0}, "internal error: the help file does not read back as written");
            return;
        }
        // Set only after the read-back succeeds, so a failed result keeps its bytes empty.
        result_.bytes = std::move(out);
    }

    // The file is read back with the program's own reader: every category must
    // come out page for page and row for row as the source gave it.
    bool reads_back(std::string_view file) const {
        for (const Category& c : categories_) {
            auto entry = help::find_category(file, c.number);
            if (!entry || entry->name != c.name) return false;
            std::vector<help::Page> pages = help::read_pages(file, entry->position);
            if (pages.size() != c.pages.size()) return false;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                if (pages[p].rows.size() != c.pages[p].size()) return false;
                for (std::size_t r = 0; r < pages[p].rows.size(); ++r)
                    if (pages[p].rows[r] != c.pages[p][r].shown) return false;
                // The rows alone do not show where references begin and end, so the names the
                // reader picked out must also lead to known categories.
                for (const help::CrossRef& ref : pages[p].refs)
                    if (named(ref.name) == nullptr) return false;
            }
        }
        return true;
    }

    std::vector<Category> categories_;
    // Points into categories_, always at its last element, or is null when no category is open in
    // the current file.
    Category* current_ = nullptr;
    bool tall_reported_ = false;
    Result result_;
    const std::string none_ = "fairlog-helpc";
};

}  // namespace

Result compile(const std::vector<SourceFile>& sources) {
    Compiler compiler;
    return compiler.run(sources);
}

// Writes the bytes as a hex array, 16 to a line. The extern declarations come first because a
// const at namespace scope is otherwise private to its own source file in C++, and the program
// could not link to it.
std::string embed_source(std::string_view bytes) {
    std::string out =
        "// Made by fairlog-helpc from the help sources at build time; not to be edited.\n"
        "#include <cstddef>\n\n"
        "namespace fairlog_generated {\n"
        "extern const unsigned char help_file_bytes[];\n"
        "extern const std::size_t help_file_size;\n"
        "const unsigned char help_file_bytes[] = {\n";
    char hex[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast a byte above 0x7F could be passed as a negative int and print as far
        // more than two digits.
        std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(bytes[i]));
        out += hex;
        out += (i % 16 == 15) ? "\n" : "";
    }
    // C++ does not allow an array with no elements, so empty input gets one filler byte while the
    // size written below stays 0.
    if (bytes.empty()) out += "0x00,";
    out += "\n};\nconst std::size_t help_file_size = " + std::to_string(bytes.size()) +
           ";\n}  // namespace fairlog_generated\n";
    return out;
}

}  // namespace helpc
