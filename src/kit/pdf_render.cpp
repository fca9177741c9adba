#include "kit/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>

#include "text/cp437.h"

namespace pdf {

namespace {

bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Each byte's UTF-8, worked out once: the conversion is a table look-up per byte.
const std::array<std::string, 256>& Utf8Table() {
    // A function-local static is initialised once, even when several threads arrive together, and
    // is only read afterwards.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = text::utf8_encode(text::cp437_to_unicode(static_cast<std::uint8_t>(b)));
        return t;
    }();
    return table;
}

// Cairo calls this from C code, which an exception must not cross. Running out of memory therefore
// becomes a status, which the surface keeps and Render checks after finishing.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LayoutFree {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
struct FontFree {
    void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};
struct ObjectFree {
    void operator()(void* object) const { g_object_unref(object); }
};

// Stops at a CR: "AB  \r" keeps its length of 5. Render therefore trims blanks again once the CRs
// are out.
std::size_t TrimmedLength(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == ' ') --n;
    return n;
}

// Draws `text` (UTF-8) with the top left of its first character at (x, y).
void DrawAt(cairo_t* cr, PangoLayout* layout, const std::string& text, double x, double y) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

}  // namespace

bool FontReady() {
    static std::atomic<bool> found{false};
    if (found) return true;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    std::unique_ptr<PangoContext, ObjectFree> context(pango_font_map_create_context(map));
    std::unique_ptr<PangoFontDescription, FontFree> wanted(pango_font_description_from_string(kFontFamily));
    pango_font_description_set_absolute_size(wanted.get(), 10 * PANGO_SCALE);
    std::unique_ptr<PangoFont, ObjectFree> font(pango_font_map_load_font(map, context.get(), wanted.get()));
    if (!font) return false;
    // Fontconfig answers any name with its nearest font: the one it gave
    // must be the one asked for...
    std::unique_ptr<PangoFontDescription, FontFree> given(pango_font_describe(font.get()));
    const char* family = pango_font_description_get_family(given.get());
    if (!family || g_ascii_strcasecmp(family, kFontFamily) != 0) return false;
    // ... and must draw every character itself.
    for (int b = 1; b < 256; ++b) {
        const char32_t ch = text::cp437_to_unicode(static_cast<std::uint8_t>(b));
        if (ch != U' ' && !pango_font_has_char(font.get(), static_cast<gunichar>(ch))) return false;
    }
    found = true;
    return true;
}

std::string FooterLeft(std::string_view printed) { return "Printed " + std::string(printed); }

std::string FooterRight(int n, int m) { return "page " + std::to_string(n) + " of " + std::to_string(m); }

std::vector<std::string_view> SplitPages(std::string_view stream) {
    std::vector<std::string_view> pages;
    for (;;) {
        const std::size_t ff = stream.find('\f');
        if (ff == std::string_view::npos) break;
        pages.push_back(stream.substr(0, ff));
        stream.remove_prefix(ff + 1);
    }
    // "A\f\r\n" gives one page, while "A\fB" gives two, the second without a closing form feed.
    if (std::any_of(stream.begin(), stream.end(), [](char c) { return !IsBlankOrLineEnd(c); }))
        pages.push_back(stream);
    return pages;
}

std::vector<std::string_view> SplitLines(std::string_view page) {
    std::vector<std::string_view> lines;
    while (!page.empty()) {
        const std::size_t lf = page.find('\n');
        lines.push_back(page.substr(0, lf));
        // Without this break npos + 1 would wrap to 0, remove nothing and add the last line again
        // without end. "A\nB\n" leaves by the loop condition instead, after two lines.
        if (lf == std::string_view::npos) break;
        page.remove_prefix(lf + 1);
    }
    // CRs are taken out when a line is drawn; here a line is only its span.
    return lines;
}

Rendered Render(std::string_view stream, const Paper& paper, std::string_view title, std::string_view printed) {
    Rendered result;
    const std::vector<std::string_view> pages = SplitPages(stream);
    std::vector<std::vector<std::string_view>> page_lines;
    page_lines.reserve(pages.size());
    std::size_t columns = kPageColumns;
    std::size_t lines = kPageLines;
    for (std::string_view page : pages) {
        page_lines.push_back(SplitLines(page));
        lines = std::max(lines, page_lines.back().size());
        for (std::string_view line : page_lines.back()) {
            const std::size_t crs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\r'));
            columns = std::max(columns, TrimmedLength(line) - std::min(crs, TrimmedLength(line)));
        }
    }

    std::string out;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_pdf_surface_create_for_stream(AppendTo, &out, paper.width_pt, paper.height_pt));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return result;
    const std::string title_text(title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title_text.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Fairlog");
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return result;

    // One layout and one font for the whole document: the font is looked up
    // once, each line only shaped. Metrics are not hinted, so the advance
    // scales exactly with the size and 80 columns fill the width.
    std::unique_ptr<PangoLayout, LayoutFree> layout(pango_cairo_create_layout(cr.get()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    // Glyphs stay where the font puts them: rounded to whole points, 80
    // columns would drift several cells off the grid.
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout.get()), FALSE);
    std::unique_ptr<PangoFontDescription, FontFree> font(pango_font_description_from_string(kFontFamily));
    constexpr double kProbeSize = 100;
    pango_font_description_set_absolute_size(font.get(), kProbeSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_context_changed(layout.get());
    pango_layout_set_text(layout.get(), "MMMMMMMMMM", 10);
    int probe_w = 0, probe_h = 0;
    pango_layout_get_size(layout.get(), &probe_w, &probe_h);
    const double advance_per_pt = probe_w > 0 ? probe_w / 10.0 / PANGO_SCALE / kProbeSize : 0.6;

    const double cell_w = paper.width_pt / static_cast<double>(columns + 2 * kMarginColumns);
    const double pitch = paper.height_pt / static_cast<double>(lines + 2 * kMarginLines);
    const double left = cell_w * kMarginColumns;
    const double top = pitch * kMarginLines;
    // As wide as the columns allow, but never so tall that lines run into
    // each other (box lines still join: their glyphs span the font's height).
    const double size = std::min(cell_w / advance_per_pt, pitch / 0.95);
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    result.cell_width_pt = cell_w;
    result.line_pitch_pt = pitch;
    result.font_size_pt = size;

    const auto& utf8 = Utf8Table();
    std::string text;
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    // The footer stands a blank line below the grid's last line, inside the
    // bottom margin, from the first column to the last.
    const double footer_y = top + pitch * static_cast<double>(lines + 1);
    const std::string footer_left = printed.empty() ? std::string() : FooterLeft(printed);
    const int page_count = std::max(static_cast<int>(page_lines.size()), 1);
    const auto draw_footer = [&](int n) {
        if (footer_left.empty()) return;
        const std::string right = FooterRight(n, page_count);
        DrawAt(cr.get(), layout.get(), footer_left, left, footer_y);
        DrawAt(cr.get(), layout.get(), right,
               left + cell_w * static_cast<double>(columns - std::min(columns, right.size())), footer_y);
    };
    for (const auto& page : page_lines) {
        for (std::size_t row = 0; row < page.size(); ++row) {
            const std::string_view line = page[row];
            text.clear();
            std::size_t drawn = TrimmedLength(line);
            for (std::size_t i = 0; i < drawn; ++i) {
                const char c = line[i];
                if (c == '\r') continue;
                if (c >= 0x20 && c < 0x7F) text.push_back(c);
                else text += utf8[static_cast<unsigned char>(c)];
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (text.empty()) continue;
            DrawAt(cr.get(), layout.get(), text, left, top + pitch * static_cast<double>(row));
            result.unknown_glyphs += pango_layout_get_unknown_glyphs_count(layout.get());
        }
        draw_footer(result.pages + 1);
        cairo_show_page(cr.get());
        ++result.pages;
    }
    if (result.pages == 0) {
        // The finished surface holds one blank page, footed like any other.
        draw_footer(1);
        result.pages = 1;
    }
    const bool drawn_ok = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    layout.reset();
    cr.reset();
    cairo_surface_finish(surface.get());
    if (!drawn_ok || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return result;
    surface.reset();
    result.pdf = std::move(out);
    result.ok = true;
    return result;
}

}  // namespace pdf
